// SPDX-License-Identifier: MIT
using System;
using System.Threading;

namespace Kwinifile
{
    /// <summary>
    /// One open reference to an INI file in the library's cache: the constructor opens
    /// (or shares the copy already cached under the name), Dispose closes.
    /// <code>
    /// using (var settings = new IniFile("settings.ini"))
    /// {
    ///     string title = settings.Get("Display", "Title");      // null when not found
    ///     int width = settings.GetInt("Display", "Width", 800);
    /// }
    /// </code>
    /// Strings go to the library in the process's ANSI code page on Windows and in
    /// UTF-8 elsewhere, and values come back the same way; GetBytes gives a value's
    /// exact bytes.
    /// </summary>
    public sealed class IniFile : IDisposable
    {
        private readonly byte[] name;
        private int open;  // 1 while this object holds its reference

        /// <summary>Opens fileName; throws IniFileException when the library cannot.</summary>
        public IniFile(string fileName)
        {
            name = NameEncoding.Encode(fileName, "fileName");
            FileName = fileName;
            if (NativeMethods.KwIniFileOpen(name) != KwIniFileResult.Ok)
                throw IniFileException.ForOpen(fileName);
            open = 1;
        }

        /// <summary>The name as it was given.</summary>
        public string FileName { get; private set; }

        /// <summary>The value of key in section, trailing spaces removed, of any length;
        /// null when the section or the key is not found.</summary>
        public string Get(string section, string key)
        {
            byte[] value = GetBytes(section, key);
            return value == null ? null : NameEncoding.Decode(value);
        }

        /// <summary>The value's exact bytes, as Get finds it.</summary>
        public byte[] GetBytes(string section, string key)
        {
            byte[] s = Name(section, "section"), k = Name(key, "key");
            uint size;
            if (NativeMethods.KwIniFileGetString(name, s, k, null, 0, out size) != KwIniFileResult.Ok)
                return null;
            while (true)
            {
                var buffer = new byte[size];
                KwIniFileResult result = NativeMethods.KwIniFileGetString(name, s, k, buffer, size, out size);
                if (result == KwIniFileResult.Ok)
                {
                    Array.Resize(ref buffer, Array.IndexOf(buffer, (byte)0));
                    return buffer;
                }
                // Only another first open of the same name, racing this one, can leave
                // a later copy in the cache whose value needs more room.
                if (result != KwIniFileResult.BufferTooSmall) return null;
            }
        }

        /// <summary>The value as the library reads a decimal number (blanks skipped, an
        /// optional sign, digits up to the first other byte, none giving 0, clamped to
        /// 32 bits); null when the section or the key is not found or the value is 32
        /// bytes or longer.</summary>
        public int? GetInt(string section, string key)
        {
            int value;
            if (NativeMethods.KwIniFileGetInt(name, Name(section, "section"), Name(key, "key"),
                    out value) != KwIniFileResult.Ok)
                return null;
            return value;
        }

        /// <summary>GetInt(section, key), or defaultValue when that is null.</summary>
        public int GetInt(string section, string key, int defaultValue)
        {
            return GetInt(section, key) ?? defaultValue;
        }

        /// <summary>Drops this object's reference; later calls do nothing.</summary>
        public void Dispose()
        {
            Close();
            GC.SuppressFinalize(this);
        }

        /// <summary>A file never disposed is closed when it is collected.</summary>
        ~IniFile()
        {
            Close();
        }

        private void Close()
        {
            if (Interlocked.Exchange(ref open, 0) == 1) NativeMethods.KwIniFileClose(name);
        }

        private byte[] Name(string text, string parameter)
        {
            if (Volatile.Read(ref open) == 0) throw new ObjectDisposedException(FileName);
            return NameEncoding.Encode(text, parameter);
        }
    }
}
