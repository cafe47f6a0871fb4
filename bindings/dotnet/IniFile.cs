// SPDX-License-Identifier: MIT
using System;
using System.Collections.Generic;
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
    ///     foreach (string section in settings.Sections())
    ///         foreach (string key in settings.Keys(section))
    ///             Console.WriteLine(section + "." + key + " = " + settings.Get(section, key));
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
            byte[] value = Fetch(Name(section, "section"), Name(key, "key"));
            if (value != null) Array.Resize(ref value, Array.IndexOf(value, (byte)0));
            return value;
        }

        /// <summary>The names of the file's sections, each once at its first header, in
        /// file order; each one given back to Keys or Get finds its section, unless its
        /// bytes are no text of the encoding (they come back as U+FFFD).</summary>
        public string[] Sections()
        {
            CheckOpen();
            byte[] list = Fetch(null, null);
            return list == null ? new string[0] : Split(list);
        }

        /// <summary>The names of section's keys, each once at its first line, in file
        /// order: the bytes before a line's first "=", blanks included, as Get finds
        /// them. Null when the file has no such section; an empty array for a section
        /// without keys.</summary>
        public string[] Keys(string section)
        {
            byte[] list = Fetch(Name(section, "section"), null);
            return list == null ? null : Split(list);
        }

        // The whole buffer that the string query fills, of the size it asks for; null
        // when it fails. A null section asks for the section list, a null key for the
        // key list of section; NotSupportedException when the library cannot list.
        private byte[] Fetch(byte[] section, byte[] key)
        {
            uint size;
            KwIniFileResult sized = NativeMethods.KwIniFileGetString(name, section, key, null, 0, out size);
            // A library before 1.1.0 refuses an absent name instead of listing.
            if (sized == KwIniFileResult.InvalidArg)
                throw new NotSupportedException("kwinifile: the library is older than 1.1.0 and lists nothing");
            if (sized != KwIniFileResult.Ok) return null;
            while (true)
            {
                var buffer = new byte[size];
                KwIniFileResult result = NativeMethods.KwIniFileGetString(name, section, key, buffer, size, out size);
                if (result == KwIniFileResult.Ok) return buffer;
                // Only another first open of the same name, racing this one, can leave
                // a later copy in the cache whose answer needs more room.
                if (result != KwIniFileResult.BufferTooSmall) return null;
            }
        }

        // A list as the library writes it: each name followed by a NUL, then one more NUL.
        private static string[] Split(byte[] list)
        {
            var names = new List<string>();
            for (int start = 0; list[start] != 0;)
            {
                int end = Array.IndexOf(list, (byte)0, start);
                var listed = new byte[end - start];
                Array.Copy(list, start, listed, 0, listed.Length);
                names.Add(NameEncoding.Decode(listed));
                start = end + 1;
            }
            return names.ToArray();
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
            CheckOpen();
            return NameEncoding.Encode(text, parameter);
        }

        private void CheckOpen()
        {
            if (Volatile.Read(ref open) == 0) throw new ObjectDisposedException(FileName);
        }
    }
}
