// SPDX-License-Identifier: MIT
using System;
using System.IO;

namespace Kwinifile
{
    /// <summary>Thrown by the IniFile constructor when the library does not open the
    /// file; the message says why, as far as the file system tells.</summary>
    [Serializable]
    public class IniFileException : IOException
    {
        /// <summary>An open of fileName refused, for reason.</summary>
        public IniFileException(string fileName, string reason)
            : base("kwinifile: cannot open \"" + fileName + "\": " + reason)
        {
            FileName = fileName;
        }

        /// <summary>The name as it was given.</summary>
        public string FileName { get; private set; }

        internal static IniFileException ForOpen(string fileName)
        {
            return new IniFileException(fileName, ReasonFor(fileName));
        }

        // Looked at only after the library refused; the file is not opened
        // here, since a FIFO would block the open.
        private static string ReasonFor(string fileName)
        {
            if (Directory.Exists(fileName)) return "it is a directory";
            if (!File.Exists(fileName)) return "no such file";
            return "the library cannot read it (no regular file, no permission to read, or too large)";
        }
    }
}
