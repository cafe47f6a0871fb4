# SPDX-License-Identifier: MIT
"""Read INI files exactly as the kwinifile library reads them.

    import kwinifile

    with kwinifile.IniFile("settings.ini") as settings:
        title = settings.get("Display", "Title")            # str, or None
        width = settings.get_int("Display", "Width", 800)   # int, or the default
        for section in settings.sections():                 # file order, each once
            for key, value in settings.items(section):      # keys as a query finds them
                ...
        display = settings["Display"]                       # a read-only mapping
        if "Display" in settings and "Title" in display: ...

Everything here calls the library's five functions through ctypes, so the
answers are the library's own: CR LF line ends, names with letter case,
trailing spaces removed (the library's manual, kwinifile.h, has the rules).

Names and values. A ``str`` is turned into bytes the way the operating system
takes file names: on POSIX with ``os.fsencode`` (UTF-8, undecodable bytes as
surrogate escapes), on Windows with the ANSI code page, the one the library
compares names in. ``bytes`` pass unchanged. ``get`` decodes the same way, so
``get_bytes`` and encoding what ``get`` gives agree byte for byte. A name
holding a NUL character is refused with ``ValueError``: the library would see
only the part before it and could answer for another key.

The library. The one a platform wheel carries beside this module
(``libkwinifile.so.1``, ``kwinifile.dll``); otherwise the file named by the
environment variable ``KWINIFILE_LIBRARY``; otherwise the same name through
the system's loader. It is loaded at the first open.
"""

from __future__ import annotations

import ctypes
import errno
import itertools
import os
import stat
import sys
import threading
from typing import Iterator, List, Mapping, Optional, Tuple, TypeVar, Union, overload

__all__ = ["Error", "IniFile", "Section"]
__version__ = "1.1.0"

Name = Union[str, bytes]
FileName = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_Default = TypeVar("_Default")

_OK = 0
_BUFFER_TOO_SMALL = 1
_INVALID_ARG = 3

_WINDOWS = sys.platform == "win32"
_LIBRARY_NAME = "kwinifile.dll" if _WINDOWS else "libkwinifile.so.1"


class Error(OSError):
    """The library did not open a file.

    ``filename`` is the name as given; ``errno`` and ``strerror`` tell what
    the operating system says of the file (``errno`` is None when it finds
    nothing wrong and the library still could not read or hold the file).
    """

    def __str__(self) -> str:
        return f"kwinifile: cannot open {self.filename!r}: {self.strerror}"


if _WINDOWS:
    # os.fsencode gives UTF-8 on Windows, but the library takes the ANSI code
    # page, as CreateFileA does; "mbcs" is that code page, without best fit.
    def _to_bytes(text: str) -> bytes:
        return text.encode("mbcs", "surrogateescape")

    def _to_str(data: bytes) -> str:
        return data.decode("mbcs", "surrogateescape")

else:
    _to_bytes = os.fsencode
    _to_str = os.fsdecode


def _encode(name: Name, what: str) -> bytes:
    data = name if isinstance(name, bytes) else _to_bytes(name)
    if b"\0" in data:
        raise ValueError(f"kwinifile: {what} holds a NUL character")
    return data


_library: Optional[ctypes.CDLL] = None
_library_lock = threading.Lock()


def _load_library() -> ctypes.CDLL:
    global _library
    with _library_lock:
        if _library is None:
            _library = _declare(ctypes.WinDLL if _WINDOWS else ctypes.CDLL)  # type: ignore[attr-defined]
        return _library


def _library_path() -> str:
    # The packaged library first: it is the one this module was shipped and
    # tested with, whatever the environment says.
    beside = os.path.join(os.path.dirname(os.path.abspath(__file__)), _LIBRARY_NAME)
    if os.path.exists(beside):
        return beside
    return os.environ.get("KWINIFILE_LIBRARY") or _LIBRARY_NAME


def _declare(loader: type) -> ctypes.CDLL:
    # WinDLL on Windows: on 32-bit Windows the functions are __stdcall, and
    # on 64-bit Windows the two loaders are the same.
    path = _library_path()
    try:
        library = loader(path)
    except OSError as e:
        raise OSError(f"kwinifile: cannot load {path!r} "
                      f"(KWINIFILE_LIBRARY may name the library's path): {e}") from e
    name = ctypes.c_char_p
    result = ctypes.c_int  # tagKWINIFILERESULT, a 32-bit enumeration
    size = ctypes.c_uint32
    library.KwIniFileOpen.argtypes = [name]
    library.KwIniFileOpen.restype = result
    library.KwIniFileClose.argtypes = [name]
    library.KwIniFileClose.restype = result
    library.KwIniFileGetString.argtypes = [name, name, name, ctypes.POINTER(ctypes.c_char), size,
                                           ctypes.POINTER(size)]
    library.KwIniFileGetString.restype = result
    library.KwIniFileGetInt.argtypes = [name, name, name, ctypes.POINTER(ctypes.c_int32)]
    library.KwIniFileGetInt.restype = result
    library.KwIniFileGetIntWithDefault.argtypes = [name, name, name, ctypes.c_int32]
    library.KwIniFileGetIntWithDefault.restype = ctypes.c_int32
    return library


def _open_failure(path: bytes, shown: FileName) -> Error:
    """Why the library refused path, as the operating system tells it."""
    try:
        status = os.stat(path)
    except OSError as e:
        return Error(e.errno, e.strerror, shown)
    if stat.S_ISDIR(status.st_mode):
        return Error(errno.EISDIR, os.strerror(errno.EISDIR), shown)
    if not stat.S_ISREG(status.st_mode):
        return Error(None, "not a regular file (a FIFO, a socket or a device)", shown)
    try:
        with open(path, "rb"):
            pass
    except OSError as e:
        return Error(e.errno, e.strerror, shown)
    return Error(None, "the file opens, but the library could not read or hold it", shown)


class IniFile:
    """One open reference to an INI file in the library's cache.

    Opening reads the file (or shares the copy already cached under the same
    name); closing drops the reference. Use it as a context manager, or call
    close(), which may be called more than once.
    """

    def __init__(self, name: FileName) -> None:
        """Opens name; raises Error when the library cannot."""
        self._library = _load_library()
        self._open = False
        self.name = name
        self._name = _encode(os.fspath(name), "the file name")
        if self._library.KwIniFileOpen(self._name) != _OK:
            raise _open_failure(self._name, name)
        self._open = True

    def close(self) -> None:
        """Drops this object's reference; later calls do nothing."""
        if self._open:
            self._open = False
            self._library.KwIniFileClose(self._name)

    def __enter__(self) -> "IniFile":
        return self

    def __exit__(self, *exception: object) -> None:
        self.close()

    def __del__(self) -> None:
        # An object dropped without close() must not keep the file cached.
        if getattr(self, "_open", False):
            self.close()

    def _names(self, section: Name, key: Name) -> "tuple[bytes, bytes]":
        self._check_open()
        return _encode(section, "the section"), _encode(key, "the key")

    def _check_open(self) -> None:
        if not self._open:
            raise ValueError("kwinifile: query of a closed IniFile")

    def _size(self, section: Optional[bytes], key: Optional[bytes]) -> Optional[int]:
        """The size query's answer, None when it fails. No section asks for
        the section list, no key for the key list of section; RuntimeError
        when the library cannot list."""
        size = ctypes.c_uint32(0)
        result = self._library.KwIniFileGetString(self._name, section, key, None, 0,
                                                  ctypes.byref(size))
        # A library before 1.1.0 refuses an absent name instead of listing.
        if result == _INVALID_ARG:
            raise RuntimeError("kwinifile: the library is older than 1.1.0 and lists nothing")
        return size.value if result == _OK else None

    def _fetch(self, section: Optional[bytes], key: Optional[bytes]) -> Optional[bytes]:
        """The whole buffer the string query fills, of the size it asks for;
        None when it fails."""
        needed = self._size(section, key)
        if needed is None:
            return None
        size = ctypes.c_uint32(needed)
        get = self._library.KwIniFileGetString
        while True:
            buffer = ctypes.create_string_buffer(size.value)
            result = get(self._name, section, key, buffer, size.value, ctypes.byref(size))
            # Only another first open of the same name, racing this one, can
            # leave a later copy in the cache whose answer needs more room.
            if result != _BUFFER_TOO_SMALL:
                return buffer.raw if result == _OK else None

    def _list(self, section: Optional[Name]) -> Optional[List[bytes]]:
        """The names the library lists, in its order: the sections when
        section is None, else the keys of section; None when the file has
        no such section."""
        self._check_open()
        listed = self._fetch(None if section is None else _encode(section, "the section"), None)
        if listed is None:
            return None
        # Each name ends with a NUL, and an empty one ends the list.
        return list(itertools.takewhile(bool, listed.split(b"\0")))

    def get_bytes(self, section: Name, key: Name) -> Optional[bytes]:
        """The value's exact bytes, trailing spaces removed, of any length;
        None when the section or the key is not found."""
        value = self._fetch(*self._names(section, key))
        return None if value is None else value[:value.index(b"\0")]

    def get(self, section: Name, key: Name) -> Optional[str]:
        """The value as text, decoded as names are encoded; None when the
        section or the key is not found."""
        value = self.get_bytes(section, key)
        return None if value is None else _to_str(value)

    @overload
    def get_int(self, section: Name, key: Name) -> Optional[int]: ...

    @overload
    def get_int(self, section: Name, key: Name, default: _Default) -> Union[int, _Default]: ...

    def get_int(self, section: Name, key: Name, default: object = None) -> object:
        """The value as the library reads a decimal number: blanks skipped,
        an optional sign, digits up to the first other byte (none give 0),
        clamped to 32 bits. default when the section or the key is not
        found, or the value is 32 bytes or longer."""
        section_bytes, key_bytes = self._names(section, key)
        value = ctypes.c_int32(0)
        if self._library.KwIniFileGetInt(self._name, section_bytes, key_bytes,
                                         ctypes.byref(value)) != _OK:
            return default
        return value.value

    def sections_bytes(self) -> List[bytes]:
        """The names of the file's sections, each once at its first header,
        in file order, as exact bytes."""
        return self._list(None) or []

    def sections(self) -> List[str]:
        """The names of the file's sections, decoded as names are encoded, so
        that each one given back to get finds its section."""
        return [_to_str(name) for name in self.sections_bytes()]

    def keys_bytes(self, section: Name) -> List[bytes]:
        """The names of section's keys, each once at its first line, in file
        order, as exact bytes (the bytes before a line's first "=", blanks
        included); raises KeyError when the file has no such section."""
        keys = self._list(section)
        if keys is None:
            raise KeyError(section)
        return keys

    def keys(self, section: Name) -> List[str]:
        """keys_bytes(section) decoded as names are encoded; raises KeyError
        when the file has no such section."""
        return [_to_str(key) for key in self.keys_bytes(section)]

    def items(self, section: Name) -> List[Tuple[str, str]]:
        """(key, value) for each of keys(section), the value as get gives it;
        raises KeyError when the file has no such section."""
        pairs = []
        for key in self.keys(section):
            value = self.get(section, key)
            # Only a copy cached anew between the list and the read (a racing
            # first open) can lack a listed key; it is not in the file now.
            if value is not None:
                pairs.append((key, value))
        return pairs

    def __contains__(self, section: object) -> bool:
        """Whether a query finds a header for section: true for every listed
        section, and for any other name whose header a query finds."""
        if not isinstance(section, (str, bytes)):
            return False
        self._check_open()
        return self._size(_encode(section, "the section"), None) is not None

    def __getitem__(self, section: Name) -> "Section":
        """A read-only mapping view of section; raises KeyError when section
        is not in the file."""
        if section not in self:
            raise KeyError(section)
        return Section(self, section)

    def __iter__(self) -> Iterator[str]:
        """The sections, as sections() gives them."""
        return iter(self.sections())

    def __repr__(self) -> str:
        return f"<kwinifile.IniFile {self.name!r}{'' if self._open else ' closed'}>"


class Section(Mapping[str, str]):
    """A read-only view of one section of an open IniFile, as ini[section]
    gives it: its keys are those that keys(section) lists, each value what
    get gives. It keeps nothing of its own: every use asks the library, and
    once the file is closed raises ValueError."""

    def __init__(self, ini: IniFile, name: Name) -> None:
        self._ini = ini
        self.name = name

    def __getitem__(self, key: Name) -> str:  # type: ignore[override]
        value = self._ini.get(self.name, key)
        if value is None:
            raise KeyError(key)
        return value

    def __iter__(self) -> Iterator[str]:
        return iter(self._ini.keys(self.name))

    def __len__(self) -> int:
        return len(self._ini.keys_bytes(self.name))

    def __repr__(self) -> str:
        return f"<kwinifile.Section {self.name!r} of {self._ini!r}>"
