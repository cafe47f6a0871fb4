# SPDX-License-Identifier: MIT
"""The Python binding against the built library: the one an installed wheel
carries, or else the one KWINIFILE_LIBRARY names."""

import errno
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

import kwinifile

LONG = "v" * 100_000

# Set when the module under test was installed from a platform wheel.
PACKAGED = next((os.path.join(os.path.dirname(kwinifile.__file__), name)
                 for name in ("libkwinifile.so.1", "kwinifile.dll")
                 if os.path.exists(os.path.join(os.path.dirname(kwinifile.__file__), name))),
                None)

TEXT = (b"[Display]\r\nTitle=Example Viewer   \r\nWidth=1280\r\nWord=abc\r\n"
        b"Long=" + LONG.encode() + b"\r\nWide=" + b"1" * 32 + b"\r\n"
        b"[caf\xc3\xa9]\r\nna\xc3\xafve=\xe2\x82\xac 5\r\nraw=\xe9t\xe9\r\n"
        b"[\xe9]\r\n\xff=latin\r\n")


def opened(tmp_path, text):
    path = tmp_path / "settings.ini"
    path.write_bytes(text)
    return kwinifile.IniFile(path)


@pytest.fixture
def ini(tmp_path):
    with opened(tmp_path, TEXT) as settings:
        yield settings


def test_strings_as_the_library_hands_them_out(ini):
    assert ini.get("Display", "Title") == "Example Viewer"
    assert ini.get("Display", "Long") == LONG
    assert ini.get_bytes("Display", "Long") == LONG.encode()
    assert ini.get("Display", "Nope") is None
    assert ini.get("Nowhere", "Title") is None
    assert ini.get("display", "Title") is None


@pytest.mark.parametrize("section, key, default, expected", [
    ("Display", "Width", None, 1280),
    ("Display", "Width", 7, 1280),
    ("Display", "Word", 7, 0),       # no digits: 0, a success
    ("Display", "Nope", None, None),
    ("Display", "Nope", 7, 7),
    ("Display", "Wide", 7, 7),       # 32 bytes: no number the library reads
    ("Display", "Wide", None, None),
])
def test_integers_and_defaults(ini, section, key, default, expected):
    if default is None:
        assert ini.get_int(section, key) == expected
    else:
        assert ini.get_int(section, key, default) == expected


def test_str_and_bytes_names_reach_the_same_bytes(ini):
    assert ini.get("café", "naïve") == "€ 5"
    assert ini.get(b"caf\xc3\xa9", b"na\xc3\xafve") == "€ 5"
    # Bytes that are no UTF-8 travel as surrogate escapes, both ways.
    assert ini.get_bytes("café", "raw") == b"\xe9t\xe9"
    assert ini.get("café", "raw") == "\udce9t\udce9"
    assert ini.get("\udce9", "\udcff") == "latin"
    assert ini.get(b"\xe9", b"\xff") == "latin"


def test_a_name_with_a_nul_is_refused_not_cut(ini):
    with pytest.raises(ValueError):
        ini.get("Display\0Other", "Title")
    with pytest.raises(ValueError):
        ini.get_int("Display", b"Width\0")


# Sections and keys as the library lists them: repeated, case-different,
# cut at the first "]" or "=", blanks kept, names that list nothing.
LISTED = (b"; before=any header\r\n"
          b"[Display]\r\nTitle=Viewer\r\nWidth =1280\r\nTitle=again\r\n=no name\r\n"
          b"a=b=c\r\n;comment=1\r\nno equals sign\r\n"
          b"[display]\r\nlower=1\r\n"
          b"[Empty]\r\n"
          b"[a]b]\r\nk=1\r\n"
          b"[no end\r\n[]\r\n"
          b"[S]x=1\r\ny=2\r\n"
          b"[Display]\r\nlater=1\r\n"
          b"[raw\xe9]\r\n\xff=latin\r\n")


@pytest.fixture
def listed(tmp_path):
    with opened(tmp_path, LISTED) as settings:
        yield settings


@pytest.mark.parametrize("section, keys", [
    ("Display", ["Title", "Width ", "a", ";comment"]),  # first header's body only
    ("display", ["lower"]),
    ("Empty", []),
    ("a", ["k"]),                                        # [a]b] is listed as "a"
    ("S", ["[S]x", "y"]),                                # the header line's own "="
    ("raw\udce9", ["\udcff"]),
])
def test_the_keys_of_a_section_as_the_library_lists_them(listed, section, keys):
    assert listed.keys(section) == keys
    assert listed.keys_bytes(section) == [os.fsencode(k) for k in keys]


def test_the_sections_in_file_order_each_once(listed):
    assert listed.sections() == ["Display", "display", "Empty", "a", "S", "raw\udce9"]
    assert listed.sections_bytes()[-1] == b"raw\xe9"
    assert list(listed) == listed.sections()


def test_every_listed_name_finds_its_value(listed):
    for section in listed.sections():
        assert section in listed
        for key, value in listed.items(section):
            assert listed.get(section, key) == value
    assert listed.items("Display") == [("Title", "Viewer"), ("Width ", "1280"), ("a", "b=c"),
                                       (";comment", "1")]
    assert listed.items("raw\udce9") == [("\udcff", "latin")]


def test_a_missing_section_is_not_in_the_file(listed):
    for missing in ("Nowhere", "DISPLAY", b"Nowhere"):
        assert missing not in listed
        with pytest.raises(KeyError):
            listed.keys(missing)
        with pytest.raises(KeyError):
            listed.items(missing)
        with pytest.raises(KeyError):
            listed[missing]
    assert 42 not in listed
    with pytest.raises(ValueError):
        listed.keys("Display\0")


def test_a_section_as_a_read_only_mapping(listed):
    display = listed["Display"]
    assert dict(display) == dict(listed.items("Display"))
    assert len(display) == 4 and len(listed["Empty"]) == 0
    assert display["Width "] == "1280" and "Title" in display
    assert "later" not in display  # in the second [Display], which a query never reaches
    with pytest.raises(KeyError):
        display["Nope"]
    with pytest.raises(TypeError):
        display["Title"] = "changed"  # type: ignore[index]


def test_lists_longer_than_any_first_guess(tmp_path):
    keys = [f"Key{i:05d}_{'k' * 20}" for i in range(5000)]
    sections = [f"Section{i:05d}_{'s' * 20}" for i in range(5000)]
    text = ("[Big]\r\n" + "".join(f"{k}={i}\r\n" for i, k in enumerate(keys)) +
            "".join(f"[{s}]\r\n" for s in sections))
    with opened(tmp_path, text.encode()) as big:
        assert big.keys("Big") == keys
        assert big.sections() == ["Big"] + sections
        assert big["Big"][keys[-1]] == "4999"


def test_lists_after_close_are_refused(tmp_path):
    settings = opened(tmp_path, b"[A]\r\nk=1\r\n")
    view = settings["A"]
    settings.close()
    for call in (settings.sections, lambda: settings.keys("A"), lambda: "A" in settings,
                 lambda: dict(view)):
        with pytest.raises(ValueError):
            call()


def test_a_library_that_cannot_list_says_so(ini, monkeypatch):
    # Before 1.1.0 the library answered an absent name with KWINIFILE_INVALIDARG.
    monkeypatch.setattr(ini._library, "KwIniFileGetString", lambda *arguments: 3)
    for call in (ini.sections, lambda: ini.keys("Display"), lambda: "Display" in ini):
        with pytest.raises(RuntimeError, match="older than 1.1.0"):
            call()


@pytest.mark.parametrize("name, code", [("absent.ini", errno.ENOENT), (".", errno.EISDIR)])
def test_a_refused_open_says_why(tmp_path, name, code):
    path = tmp_path / name
    with pytest.raises(kwinifile.Error) as raised:
        kwinifile.IniFile(path)
    assert isinstance(raised.value, OSError)
    assert raised.value.errno == code
    assert str(raised.value) == f"kwinifile: cannot open {path!r}: {os.strerror(code)}"


def test_close_releases_the_reference_once(tmp_path):
    path = tmp_path / "a.ini"
    path.write_bytes(b"[A]\r\nk=1\r\n")
    with kwinifile.IniFile(path) as first:
        second = kwinifile.IniFile(str(path))
        second.close()
        second.close()
        assert first.get("A", "k") == "1"  # the second close dropped nothing of first's
    with pytest.raises(ValueError):
        first.get("A", "k")
    # The cached copy is gone: the file is read again.
    path.write_bytes(b"[A]\r\nk=2\r\n")
    with kwinifile.IniFile(path) as again:
        assert again.get_int("A", "k") == 2


def test_the_library_named_by_the_environment_comes_after_the_packaged_one(tmp_path, ini):
    environment = dict(os.environ, KWINIFILE_LIBRARY=str(tmp_path / "none.so"))
    run = subprocess.run([sys.executable, "-c", "import kwinifile, sys\n"
                          "with kwinifile.IniFile(sys.argv[1]) as f: print(f.get('Display', 'Title'))",
                          ini.name], env=environment, capture_output=True, text=True)
    if PACKAGED:
        assert (run.returncode, run.stdout) == (0, "Example Viewer\n"), run.stderr
    else:
        assert run.returncode != 0
        assert "none.so" in run.stderr and "KWINIFILE_LIBRARY" in run.stderr


@pytest.mark.parametrize("route", ["folder", "sdist"])
def test_installs_from_source_into_a_venv_as_the_readme_says(tmp_path, ini, route):
    # A copy, as a user's checkout: nothing may be written into the sources.
    source = tmp_path / "source"
    shutil.copytree(pathlib.Path(__file__).parents[1], source,
                    ignore=shutil.ignore_patterns("tests", "build", "*.egg-info", "__pycache__"))
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", str(venv)], check=True)
    python = str(venv / "bin" / "python")
    # The build needs neither setuptools nor wheel, so an interpreter whose
    # setuptools cannot make wheels installs it too.
    subprocess.run([python, "-m", "pip", "uninstall", "--quiet", "--yes", "setuptools"], check=True)
    target = str(source)
    if route == "sdist":
        made = subprocess.run([sys.executable, "-c", "import sys; sys.path.insert(0, sys.argv[1]); "
                               "import build_backend; print(build_backend.build_sdist(sys.argv[2]))",
                               target, str(tmp_path)], capture_output=True, text=True, check=True)
        target = str(tmp_path / made.stdout.strip())
    subprocess.run([python, "-m", "pip", "install", "--quiet", "--no-index", target], check=True)
    # What the source gives carries no library: the user names one.
    environment = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    environment["KWINIFILE_LIBRARY"] = PACKAGED or os.environ["KWINIFILE_LIBRARY"]
    run = subprocess.run([python, "-c", "import kwinifile, sys\n"
                          "with kwinifile.IniFile(sys.argv[1]) as f: print(kwinifile.__file__, "
                          "f.get('Display', 'Title'))", ini.name],
                         env=environment, cwd=tmp_path, capture_output=True, text=True, check=True)
    assert run.stdout.startswith(str(venv)) and run.stdout.endswith(" Example Viewer\n")
