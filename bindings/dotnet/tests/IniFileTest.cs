// SPDX-License-Identifier: MIT
// The .NET binding against the built library, as a program a user writes:
// prints each failed check and exits 1 when there was one.
using System;
using System.IO;
using System.Linq;
using System.Text;
using Kwinifile;

internal static class IniFileTest
{
    private static int failures;

    private static void Check(bool condition, string what)
    {
        if (condition) return;
        Console.Error.WriteLine("FAILED: " + what);
        ++failures;
    }

    private static void Throws<TException>(Action action, string what, Func<TException, bool> judge)
        where TException : Exception
    {
        try
        {
            action();
            Check(false, what + ": no exception");
        }
        catch (TException e)
        {
            Check(judge(e), what + ": " + e.GetType().Name + ": " + e.Message);
        }
    }

    private static int Main(string[] arguments)
    {
        string folder = Path.Combine(Path.GetTempPath(), "kwinifile-dotnet-" + Guid.NewGuid().ToString("N"));
        Directory.CreateDirectory(folder);
        try
        {
            Run(folder);
        }
        finally
        {
            Directory.Delete(folder, true);
        }
        Console.WriteLine(failures == 0 ? "all checks passed" : failures + " check(s) failed");
        return failures == 0 ? 0 : 1;
    }

    private static void Run(string folder)
    {
        string longValue = new string('v', 100000);
        string path = Path.Combine(folder, "settings.ini");
        File.WriteAllBytes(path, Encoding.UTF8.GetBytes(
            "[Display]\r\nTitle=Example Viewer   \r\nWidth=1280\r\nWord=abc\r\nLong=" + longValue +
            "\r\nWide=" + new string('1', 32) + "\r\n[café]\r\nnaïve=€ 5\r\n"));

        using (var settings = new IniFile(path))
        {
            Check(settings.Get("Display", "Title") == "Example Viewer", "a string, trailing spaces removed");
            Check(settings.Get("Display", "Long") == longValue, "a 100 KB value");
            Check(settings.Get("Display", "Nope") == null, "a missing key gives null");
            Check(settings.Get("display", "Title") == null, "sections match with letter case");
            Check(settings.Get("café", "naïve") == "€ 5", "UTF-8 names and values");
            Check(Convert.ToBase64String(settings.GetBytes("café", "naïve")) ==
                  Convert.ToBase64String(Encoding.UTF8.GetBytes("€ 5")), "exact bytes");

            Check(settings.GetInt("Display", "Width") == 1280, "an integer");
            Check(settings.GetInt("Display", "Width", 7) == 1280, "an integer, not the default");
            Check(settings.GetInt("Display", "Word", 7) == 0, "no digits give 0, not the default");
            Check(settings.GetInt("Display", "Nope") == null, "a missing integer gives null");
            Check(settings.GetInt("Display", "Nope", 7) == 7, "a missing integer gives the default");
            Check(settings.GetInt("Display", "Wide", 7) == 7, "a 32-byte value gives the default");

            Throws<ArgumentException>(() => settings.Get("Display\0Other", "Title"),
                "a NUL in a name is refused", e => true);
        }

        // Sections and keys as the library lists them: repeated, case-different, cut
        // at the first "]" or "=", blanks kept, names that list nothing.
        string listedPath = Path.Combine(folder, "listed.ini");
        File.WriteAllBytes(listedPath, Encoding.UTF8.GetBytes(
            "[Display]\r\nTitle=Viewer\r\nWidth =1280\r\nTitle=again\r\n=no name\r\na=b=c\r\n" +
            "[display]\r\nlower=1\r\n[Empty]\r\n[a]b]\r\nk=1\r\n[no end\r\n[]\r\n" +
            "[Display]\r\nlater=1\r\n[café]\r\nnaïve=€ 5\r\n"));
        using (var listed = new IniFile(listedPath))
        {
            string[] sections = listed.Sections();
            Check(sections.SequenceEqual(new[] { "Display", "display", "Empty", "a", "café" }),
                "sections in file order, each once: " + string.Join("|", sections));
            var keys = new[]
            {
                Tuple.Create("Display", new[] { "Title", "Width ", "a" }),
                Tuple.Create("display", new[] { "lower" }),
                Tuple.Create("Empty", new string[0]),
                Tuple.Create("a", new[] { "k" }),
                Tuple.Create("café", new[] { "naïve" }),
            };
            foreach (var expected in keys)
            {
                string[] got = listed.Keys(expected.Item1);
                Check(got != null && got.SequenceEqual(expected.Item2),
                    "keys of " + expected.Item1 + ": " + (got == null ? "null" : string.Join("|", got)));
            }
            foreach (string section in sections)
                foreach (string key in listed.Keys(section))
                    Check(listed.Get(section, key) != null, "listed [" + section + "] " + key + " is found");
            Check(listed.Get("Width ", "Display") == null && listed.Get("Display", "Width ") == "1280",
                "a listed key with its blank");
            Check(listed.Keys("Nowhere") == null, "the keys of a missing section are null");
            Check(listed.Keys("DISPLAY") == null, "sections are listed with letter case");
        }

        // Longer than any first guess at a buffer.
        string bigPath = Path.Combine(folder, "big.ini");
        string[] bigKeys = Enumerable.Range(0, 5000).Select(i => "Key" + i.ToString("D5") + "_" +
            new string('k', 20)).ToArray();
        File.WriteAllBytes(bigPath, Encoding.ASCII.GetBytes("[Big]\r\n" +
            string.Concat(bigKeys.Select(k => k + "=1\r\n"))));
        using (var big = new IniFile(bigPath))
            Check(big.Keys("Big").SequenceEqual(bigKeys), "a list of 5000 keys");

        Throws<IniFileException>(() => new IniFile(Path.Combine(folder, "absent.ini")),
            "a missing file", e => e is IOException && e.Message.Contains("absent.ini") &&
                                   e.Message.Contains("no such file"));
        Throws<IniFileException>(() => new IniFile(folder), "a directory",
            e => e.Message.Contains("it is a directory"));

        // Dispose drops the one reference: the file is read again afterwards.
        var first = new IniFile(path);
        first.Dispose();
        first.Dispose();
        Throws<ObjectDisposedException>(() => first.Get("Display", "Title"), "a query after Dispose",
            e => true);
        Throws<ObjectDisposedException>(() => first.Sections(), "a list after Dispose", e => true);
        File.WriteAllBytes(path, Encoding.ASCII.GetBytes("[Display]\r\nWidth=640\r\n"));
        using (var again = new IniFile(path))
            Check(again.GetInt("Display", "Width") == 640, "a disposed file is read again");
    }
}
