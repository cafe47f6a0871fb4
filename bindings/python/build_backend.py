# SPDX-License-Identifier: MIT
"""The package's own build backend: writes wheels with zipfile alone.

pip finds it through pyproject.toml, so installing from this folder needs
nothing that is not in the standard library: no setuptools, no wheel, no
network, whatever the interpreter carries.

With no settings it writes the pure wheel (py3-none-any), which loads the
library named by KWINIFILE_LIBRARY or the system's. tools/package-wheels.sh
passes two config settings to make a platform wheel instead:

    library   path of the built library, put inside the package under the
              name the module loads first (kwinifile.dll on Windows,
              libkwinifile.so.1 elsewhere)
    platform  the wheel's platform tag (manylinux_2_NN_x86_64, win32,
              win_amd64); the caller vouches that the library runs there
"""

import base64
import gzip
import hashlib
import io
import os
import re
import tarfile
import zipfile

_HERE = os.path.dirname(os.path.abspath(__file__))
_NAME = "kwinifile"
_PACKAGE_FILES = ("__init__.py", "py.typed")
_SDIST_FILES = ("pyproject.toml", "build_backend.py", "README.md")

# A zip's entries carry this date, so the same sources give the same wheel;
# an sdist's entries the same moment.
_ZIP_DATE = (1980, 1, 1, 0, 0, 0)
_TAR_DATE = 315532800


def _license():
    """The licence's text: LICENSE beside this file (in the sources, a link to
    the project's)."""
    with open(os.path.join(_HERE, "LICENSE"), "rb") as license_file:
        return license_file.read()


def _version():
    """The version the module declares; a test checks it against the C
    header's."""
    with open(os.path.join(_HERE, _NAME, "__init__.py"), encoding="utf-8") as module:
        found = re.search(r'^__version__ = "([^"]+)"$', module.read(), re.MULTILINE)
    if not found:
        raise RuntimeError("kwinifile/__init__.py declares no __version__")
    return found.group(1)


def _metadata(version):
    """The core metadata, with README.md as the long description."""
    with open(os.path.join(_HERE, "README.md"), encoding="utf-8") as readme:
        description = readme.read()
    # No Home-page or Project-URL: the project has no address of its own.
    return (f"Metadata-Version: 2.4\n"
            f"Name: {_NAME}\n"
            f"Version: {version}\n"
            f"Summary: Read INI files exactly as the kwinifile library reads them (ctypes)\n"
            f"Author: the kwinifile authors\n"
            f"License-Expression: MIT\n"
            f"License-File: LICENSE\n"
            f"Requires-Python: >=3.8\n"
            f"Classifier: Programming Language :: Python :: 3\n"
            f"Classifier: Operating System :: POSIX :: Linux\n"
            f"Classifier: Operating System :: Microsoft :: Windows\n"
            f"Description-Content-Type: text/markdown\n"
            f"\n{description}")


def _wheel_file(tag, pure):
    """The WHEEL file: a platform wheel installs into platlib."""
    return (f"Wheel-Version: 1.0\n"
            f"Generator: kwinifile build_backend\n"
            f"Root-Is-Purelib: {'true' if pure else 'false'}\n"
            f"Tag: {tag}\n")


def _record_line(name, data):
    """name's RECORD line: the unpadded urlsafe SHA-256 and the size."""
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}\n"


def _write(archive, name, data, executable=False):
    """Adds data as name, compressed, with a fixed date and Unix mode."""
    entry = zipfile.ZipInfo(name, _ZIP_DATE)
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.external_attr = (0o755 if executable else 0o644) << 16
    archive.writestr(entry, data)


def _settings(config_settings):
    """(library, platform) from the front end's settings, both None for the
    pure wheel; refuses a setting it does not know, or one without the other."""
    settings = dict(config_settings or {})
    unknown = set(settings) - {"library", "platform"}
    if unknown:
        raise ValueError(f"kwinifile build_backend: unknown setting {sorted(unknown)}")
    if ("library" in settings) != ("platform" in settings):
        raise ValueError("kwinifile build_backend: library and platform go together")
    return settings.get("library"), settings.get("platform")


# PEP 517 hooks. Nothing is needed beyond the standard library.

def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    """Writes the wheel into wheel_directory and returns its file name."""
    library, platform = _settings(config_settings)
    version = _version()
    tag = f"py3-none-{platform or 'any'}"
    dist_info = f"{_NAME}-{version}.dist-info"
    files = []
    for name in _PACKAGE_FILES:
        with open(os.path.join(_HERE, _NAME, name), "rb") as source:
            files.append((f"{_NAME}/{name}", source.read(), False))
    if library:
        with open(library, "rb") as source:
            packaged = "kwinifile.dll" if platform.startswith("win") else "libkwinifile.so.1"
            files.append((f"{_NAME}/{packaged}", source.read(), True))
    files.append((f"{dist_info}/METADATA", _metadata(version).encode(), False))
    files.append((f"{dist_info}/licenses/LICENSE", _license(), False))
    files.append((f"{dist_info}/WHEEL", _wheel_file(tag, library is None).encode(), False))
    record = "".join(_record_line(name, data) for name, data, _ in files)
    record += f"{dist_info}/RECORD,,\n"
    wheel_name = f"{_NAME}-{version}-{tag}.whl"
    with zipfile.ZipFile(os.path.join(wheel_directory, wheel_name), "w") as archive:
        for name, data, executable in files:
            _write(archive, name, data, executable)
        _write(archive, f"{dist_info}/RECORD", record.encode())
    return wheel_name


def build_sdist(sdist_directory, config_settings=None):
    """Writes the source archive, which builds the same wheel with this same
    backend; the same sources give the same bytes."""
    version = _version()
    base = f"{_NAME}-{version}"
    sdist_name = f"{base}.tar.gz"
    files = [(name, os.path.join(_HERE, name)) for name in _SDIST_FILES]
    files += [(f"{_NAME}/{name}", os.path.join(_HERE, _NAME, name)) for name in _PACKAGE_FILES]
    contents = []
    for name, path in files:
        with open(path, "rb") as source:
            contents.append((name, source.read()))
    contents.append(("LICENSE", _license()))
    contents.append(("PKG-INFO", _metadata(version).encode()))
    with open(os.path.join(sdist_directory, sdist_name), "wb") as out, \
            gzip.GzipFile(fileobj=out, mode="wb", mtime=0, filename="") as packed, \
            tarfile.open(fileobj=packed, mode="w", format=tarfile.PAX_FORMAT) as archive:
        for name, data in sorted(contents):
            info = tarfile.TarInfo(f"{base}/{name}")
            info.size = len(data)
            info.mtime = _TAR_DATE
            info.mode = 0o644
            archive.addfile(info, io.BytesIO(data))
    return sdist_name
