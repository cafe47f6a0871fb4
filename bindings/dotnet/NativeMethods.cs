// SPDX-License-Identifier: MIT
// The library's five functions as they are exported, for callers who want
// them raw. Every name is a NUL-terminated byte array in the encoding the
// library compares in (the ANSI code page on Windows); IniFile does that
// conversion for strings.
using System.Runtime.InteropServices;

namespace Kwinifile
{
    /// <summary>tagKWINIFILERESULT, a 32-bit enumeration.</summary>
    public enum KwIniFileResult
    {
        /// <summary>Success; also the answer to the size query.</summary>
        Ok = 0,
        /// <summary>The value with its NUL does not fit the buffer.</summary>
        BufferTooSmall = 1,
        /// <summary>The file did not open, the name is not open, or the section or key is
        /// not found (for a key list, the section).</summary>
        Failed = 2,
        /// <summary>Neither a buffer nor a required size, no file name, or no section or
        /// key for an integer query.</summary>
        InvalidArg = 3,
    }

    /// <summary>The exports of kwinifile.h, declared as the library defines them.</summary>
    public static class NativeMethods
    {
        /// <summary>kwinifile.dll on Windows. On Linux .NET probes for libkwinifile.so,
        /// which the NuGet package carries in runtimes/linux-x64/native/; Mono maps the
        /// name to libkwinifile.so.1 through Kwinifile.dll.config, the name the runtime
        /// package installs, so a system install needs no development package.</summary>
        public const string Library = "kwinifile";

        // StdCall is what 32-bit Windows needs; everywhere else the runtime
        // takes it as the platform's one convention.
        /// <summary>Opens a file, or adds a reference to the copy cached under the name.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern KwIniFileResult KwIniFileOpen(byte[] fileName);

        /// <summary>Drops one reference; the last discards the cached copy.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern KwIniFileResult KwIniFileClose(byte[] fileName);

        /// <summary>The size query: buffer null, bufferSize 0; requiredSize then receives
        /// the bytes to allocate (the value, its trailing spaces and the NUL). A null
        /// section asks for the names of the file's sections, a null key for the names
        /// of section's keys: each name followed by a NUL, then one more NUL.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern KwIniFileResult KwIniFileGetString(byte[] fileName, byte[] section,
            byte[] key, [Out] byte[] buffer, uint bufferSize, out uint requiredSize);

        /// <summary>The value as a decimal number; value is written only on Ok.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern KwIniFileResult KwIniFileGetInt(byte[] fileName, byte[] section,
            byte[] key, out int value);

        /// <summary>The value as a decimal number, or defaultValue on any failure.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int KwIniFileGetIntWithDefault(byte[] fileName, byte[] section,
            byte[] key, int defaultValue);
    }
}
