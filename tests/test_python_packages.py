#!/usr/bin/env python3
"""Every Python module a test, benchmark or tool imports comes with Debian's python3 or
from a package tools/setup-packages.sh installs: a machine that has only that list (a
fresh Debian 12) runs them all. Reads the .py files of tests/, bench/ and tools/ and the
Python that shell scripts there hand to python3 on standard input or with -c."""
import ast
import pathlib
import re
import sys

# Debian's package for each module not in the standard library. A new import needs its
# line here and its package in setup-packages.sh.
MODULE_PACKAGES = {
    "selenium": "python3-selenium",
    "numpy": "python3-numpy",
    "dbus": "python3-dbus",
    "gi": "python3-gi",
    "PIL": "python3-pil",
    "yaml": "python3-yaml",
    "requests": "python3-requests",
    "scipy": "python3-scipy",
    "lxml": "python3-lxml",
    "matplotlib": "python3-matplotlib",
    "pytest": "python3-pytest",
    # Standard modules Debian ships apart from python3.
    "tkinter": "python3-tk",
    "distutils": "python3-distutils",
    "lib2to3": "python3-lib2to3",
    "venv": "python3-venv",
    "ensurepip": "python3-venv",
}
# test.sh installs these lists; a tool may need any list.
TEST_LISTS = ("BUILD_PACKAGES", "TEST_PACKAGES")
FOLDERS = ("tests", "bench", "tools")
SKIPPED = {"node_modules", "__pycache__", "build"}

ARRAY = re.compile(r"^([A-Z_]+_PACKAGES)=\((.*?)\)", re.MULTILINE | re.DOTALL)
EXPANSION = re.compile(r'"?\$\{([A-Z_]+)\[@\]\}"?')
# python3 reading its program from a here-document, or given it with -c '...'.
HEREDOC = re.compile(r"python3\b[^\n]*<<-?\s*'?(\w+)'?[^\n]*\n(.*?)\n\s*\1\s*$", re.MULTILINE | re.DOTALL)
INLINE = re.compile(r"python3\b[^\n]*?\s-c\s+'([^']*)'")


def package_lists(setup):
    """Each *_PACKAGES array of setup-packages.sh, with "${OTHER[@]}" expanded."""
    raw = {}
    for name, body in ARRAY.findall(setup.read_text(encoding="utf-8")):
        words = " ".join(line.split("#", 1)[0] for line in body.splitlines()).split()
        raw[name] = words

    def expand(name, seen=()):
        if name in seen:
            raise ValueError(f"{name} includes itself")
        result = set()
        for word in raw[name]:
            inner = EXPANSION.fullmatch(word)
            result |= expand(inner.group(1), seen + (name,)) if inner else {word.strip('"')}
        return result

    return {name: expand(name) for name in raw}


def python_sources(root):
    """(path, label, source text) of every piece of Python under FOLDERS."""
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if SKIPPED & set(path.relative_to(root).parts) or not path.is_file():
                continue
            if path.suffix == ".py":
                yield path, str(path.relative_to(root)), path.read_text(encoding="utf-8")
            elif path.suffix == ".sh":
                text = path.read_text(encoding="utf-8")
                for number, match in enumerate(HEREDOC.finditer(text), 1):
                    yield path, f"{path.relative_to(root)} (here-document {number})", match.group(2)
                for number, match in enumerate(INLINE.finditer(text), 1):
                    yield path, f"{path.relative_to(root)} (python3 -c {number})", match.group(1)


def imported_modules(source, label):
    """The top-level names of the absolute imports, anywhere in the file."""
    tree = ast.parse(source, filename=label)
    for node in ast.walk(tree):
        if isinstance(node, ast.Import):
            for alias in node.names:
                yield alias.name.split(".")[0], node.lineno
        elif isinstance(node, ast.ImportFrom) and node.level == 0 and node.module:
            yield node.module.split(".")[0], node.lineno


def faults_in(root):
    lists = package_lists(root / "tools" / "setup-packages.sh")
    for name in TEST_LISTS:
        if name not in lists:
            return [f"tools/setup-packages.sh has no {name}"]
    for_tests = set().union(*(lists[name] for name in TEST_LISTS))
    for_tools = set().union(*lists.values())
    # The project's own modules (bench/ and tools/ put tests/web on their path).
    own = {path.stem for folder in FOLDERS for path in (root / folder).rglob("*.py")}
    faults = []
    checked = 0
    for path, label, source in python_sources(root):
        installed = for_tools if label.startswith("tools/") else for_tests
        if "python3" not in installed:
            faults.append(f"{label}: python3 itself is not in the lists it needs")
        for module, line in imported_modules(source, label):
            checked += 1
            if module in MODULE_PACKAGES:
                package = MODULE_PACKAGES[module]
                if package not in installed:
                    faults.append(f"{label}:{line}: imports {module}, from {package}, which "
                                  f"tools/setup-packages.sh does not install for it")
            elif module in sys.stdlib_module_names:
                continue
            elif module in own:
                continue
            else:
                faults.append(f"{label}:{line}: imports {module}, whose Debian package is unknown: "
                              f"add it to MODULE_PACKAGES here and to tools/setup-packages.sh")
    if checked == 0:
        faults.append("no import found: the search for Python files is broken")
    return faults


def main(root):
    faults = faults_in(pathlib.Path(root))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("every Python module imported in tests/, bench/ and tools/ is installed by tools/setup-packages.sh")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent))
