# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's languages as po/languages.tsv lists them, what each one's spoken lines say (one
gettext catalogue per language in lines/, the English line as msgid, the text as its engine
should read it as msgstr), and the check that the engine reads each line in that language."""

import gettext
import re
import subprocess
import tempfile
from dataclasses import dataclass
from functools import lru_cache
from pathlib import Path

HERE = Path(__file__).resolve().parent
LANGUAGE_TABLE = HERE.parent.parent / "po" / "languages.tsv"
CATALOGUES = HERE / "lines"
ENGLISH = "en"


@dataclass(frozen=True)
class Language:
    code: str
    engine: str  # "festival" or "espeak-ng"
    voice: str

    @property
    def folder(self):
        """Where this language's lines go under the asset folder: English at its root."""
        return Path() if self.code == ENGLISH else Path("locale") / self.code


@lru_cache(maxsize=None)
def table(path=LANGUAGE_TABLE):
    """code → Language, in the table's order."""
    rows = [line.split("\t") for line in path.read_text(encoding="utf-8").splitlines()]
    header, rows = rows[0], [row for row in rows[1:] if row and row[0]]
    columns = {name: at for at, name in enumerate(header)}
    return {row[0]: Language(row[0], row[columns["voice_engine"]], row[columns["voice"]])
            for row in rows}


@lru_cache(maxsize=None)
def catalogue(code, folder=CATALOGUES):
    """msgid → msgstr of lines/<code>.po, compiled by msgfmt (which also checks the file's
    syntax and format), without the fuzzy and untranslated entries."""
    source = folder / f"{code}.po"
    if not source.is_file():
        raise FileNotFoundError(f"no catalogue of spoken lines {source}")
    with tempfile.TemporaryDirectory() as work:
        compiled = Path(work) / "lines.mo"
        result = subprocess.run(["msgfmt", "--check", "-o", str(compiled), str(source)],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise ValueError(f"{source.name}: {result.stderr.strip()}")
        with compiled.open("rb") as mo:
            # The table itself, not gettext(): a line may rightly read as in English ("Perfect!"
            # in Dutch), and only the table tells that apart from a missing one.
            entries = gettext.GNUTranslations(mo)._catalog
    return {key: text for key, text in entries.items() if key and text}


def missing_lines(english_lines, codes, folder=CATALOGUES):
    """A problem for every English line a language's catalogue does not speak."""
    problems = []
    for code in codes:
        try:
            spoken = catalogue(code, folder)
        except (OSError, ValueError) as error:
            problems.append(str(error))
            continue
        problems += [f"{code}.po has no spoken text for {text!r} ({name})"
                     for name, text in english_lines.items() if text not in spoken]
    return problems


# In espeak-ng's phoneme stream a switch of language shows as the new language's code in
# parentheses, e.g. "das _|Ist (en)k'u:l(de)". Its trace (-X) shows what it spells: a word it
# cannot read ("Unpronouncable? 'xkcd'") or that its dictionary marks as an abbreviation
# ("Flags:  spa   $abbrev") is followed by the letters it names ("Found: 's' [Esse]"); a digit
# ("Found: '_3'") or a Chinese character ("Found: '_zh'") is named wherever it stands. A word
# in capitals is spelled without a trace.
LANGUAGE_SWITCH = re.compile(r"\(([a-z]{2,3}(?:-[a-z]+)*)\)")
SPELLING_STARTS = re.compile(r"^(Unpronouncable\? |Flags:\s+\S+\s.*\$abbrev)")
NAMED = re.compile(r"^Found: '_?([^' ]+)'")
CAPITALS = re.compile(r"\b[^\W\d_]{2,}\b")


def spelled(trace, text):
    """The letters, digits and characters espeak-ng names instead of reading a word."""
    found, spelling = [], False
    for line in trace.splitlines():
        if line.startswith("Translate '"):
            spelling = False
        elif SPELLING_STARTS.match(line):
            spelling = True
        elif named := NAMED.match(line):
            name = named[1]
            if name.isdigit() or name == "zh" or (spelling and len(name) == 1 and name.isalpha()):
                found.append(name)
    return found + [word for word in CAPITALS.findall(text) if word.isupper()]


def misreadings(voice, text):
    """What espeak-ng's reading of `text` with `voice` shows going wrong: an empty list when
    every word is read as a word of the voice's own language."""
    def espeak(flag):
        return subprocess.run(["espeak-ng", "-q", flag, "-v", voice, text], check=True,
                              capture_output=True, text=True).stdout
    phonemes = " ".join(espeak("-x").split())
    problems = []
    switches = LANGUAGE_SWITCH.findall(phonemes)
    if switches:
        problems.append(f"switches language ({', '.join(switches)})")
    letters = spelled(espeak("-X"), text)
    if letters:
        problems.append(f"spells {' '.join(letters)!r}")
    return [f"{problem} in the phonemes {phonemes!r}" for problem in problems]
