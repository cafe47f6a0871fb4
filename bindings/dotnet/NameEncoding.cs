// SPDX-License-Identifier: MIT
// Strings to the library's bytes and back: the ANSI code page on Windows
// (the one the library compares names in, as CreateFileA reads file names),
// UTF-8 elsewhere. Windows goes through kernel32 itself, because no runtime
// agrees on what Encoding.Default is, and a best-fit mapping could turn a
// name into another one that the file holds.
using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;

namespace Kwinifile
{
    internal static class NameEncoding
    {
        private const uint AnsiCodePage = 0;  // CP_ACP
        private const uint NoBestFitChars = 0x400;

        private static readonly bool Windows = Path.DirectorySeparatorChar == '\\';
        private static readonly Encoding StrictUtf8 = new UTF8Encoding(false, true);
        private static readonly Encoding LenientUtf8 = new UTF8Encoding(false, false);

        /// <summary>text as a NUL-terminated byte array; throws ArgumentException for a
        /// NUL inside text (the library would see only the part before it) or for a
        /// character the encoding cannot hold.</summary>
        public static byte[] Encode(string text, string parameter)
        {
            if (text == null) throw new ArgumentNullException(parameter);
            if (text.IndexOf('\0') >= 0)
                throw new ArgumentException("kwinifile: a name holds a NUL character", parameter);
            byte[] bytes;
            try
            {
                bytes = Windows ? ToAnsi(text) : StrictUtf8.GetBytes(text);
            }
            catch (EncoderFallbackException e)
            {
                throw new ArgumentException("kwinifile: " + e.Message, parameter, e);
            }
            Array.Resize(ref bytes, bytes.Length + 1);
            return bytes;
        }

        /// <summary>Bytes as text; bytes the encoding does not know become U+FFFD (or the
        /// code page's own default character).</summary>
        public static string Decode(byte[] bytes)
        {
            return Windows ? FromAnsi(bytes) : LenientUtf8.GetString(bytes);
        }

        private static byte[] ToAnsi(string text)
        {
            if (text.Length == 0) return new byte[0];
            int usedDefault;
            int size = WideCharToMultiByte(AnsiCodePage, NoBestFitChars, text, text.Length, null, 0,
                IntPtr.Zero, out usedDefault);
            var bytes = new byte[size];
            if (size == 0 || WideCharToMultiByte(AnsiCodePage, NoBestFitChars, text, text.Length,
                    bytes, size, IntPtr.Zero, out usedDefault) != size)
                throw new EncoderFallbackException("cannot convert \"" + text + "\" to the ANSI code page");
            if (usedDefault != 0)
                throw new EncoderFallbackException("\"" + text + "\" has characters the ANSI code page lacks");
            return bytes;
        }

        private static string FromAnsi(byte[] bytes)
        {
            if (bytes.Length == 0) return "";
            int length = MultiByteToWideChar(AnsiCodePage, 0, bytes, bytes.Length, null, 0);
            var chars = new char[length];
            MultiByteToWideChar(AnsiCodePage, 0, bytes, bytes.Length, chars, length);
            return new string(chars);
        }

        [DllImport("kernel32.dll", ExactSpelling = true)]
        private static extern int WideCharToMultiByte(uint codePage, uint flags,
            [MarshalAs(UnmanagedType.LPWStr)] string wide, int wideCount, [Out] byte[] multi,
            int multiCount, IntPtr defaultChar, out int usedDefaultChar);

        [DllImport("kernel32.dll", ExactSpelling = true)]
        private static extern int MultiByteToWideChar(uint codePage, uint flags, byte[] multi,
            int multiCount, [Out] char[] wide, int wideCount);
    }
}
