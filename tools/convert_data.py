#!/usr/bin/env python3
"""Makes the files that wavcopre and wavcoset read, from the CSV sources in tools/sources/.

    python3 tools/convert_data.py           write the files into data/
    python3 tools/convert_data.py --check   regenerate them into a temporary directory and
                                            compare byte for byte with data/ (exit 1 on any
                                            difference)

Written: NATFL200.DAT, STSFL200.DAT, CTYFL200.DAT (location tables), SUNSPOT.DAT (monthly
sunspot numbers), PGMFL1.DAT to PGMFL5.DAT (programmed path files: a starter list in the first,
the others empty) and WAVCOPRE.CFG (a sample configuration for a colour monitor). The output
depends only on the sources, so two runs give the same bytes.

Conventions of the sources: latitude north positive, longitude EAST positive, four decimals.
The program wants longitude WEST positive, so every longitude is negated here.

Standard library only.
"""

import argparse
import csv
import filecmp
import os
import re
import struct
import sys
import tempfile
from dataclasses import dataclass
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal
from pathlib import Path

TOOLS_DIR = Path(__file__).resolve().parent
SOURCES_DIR = TOOLS_DIR / "sources"
DATA_DIR = TOOLS_DIR.parent / "data"

CRLF = b"\r\n"
END_NAME = "ZZZZ"            # the first entry whose name begins with this ends a list
FILLER_NAME = "ZZZZZ"        # empty places after the end marker of a programmed path file
EOF_MARK = "\x1a"            # code 26 stops every reader of the program's text files
NAME_WIDTH = 30
COORDINATE_WIDTH = 4
ZERO_FIELD = "   0"

# Capacities of the program's tables, end record included.
NATIONS_CAPACITY = 500
STATES_CAPACITY = 100
CITIES_CAPACITY = 250
SUNSPOT_CAPACITY = 100

PROGRAMMED_FILES = 5
PROGRAMMED_RECORDS = 16      # entries, end marker, fillers up to 15, end-of-file record 16
PROGRAMMED_MAX_ENTRIES = 12

# A useful first programmed path file: well-spread DX destinations, all from the cities table.
STARTER_PATHS = [
    "LONDON", "MOSCOW", "DELHI", "SINGAPORE", "TOKYO", "SYDNEY",
    "HONOLULU HI", "ANCHORAGE AK", "BUENOS AIRES", "RIO DE JANEIRO", "JOHANNESBURG", "AUCKLAND",
]

# The sample configuration: (name written, cities table entry it is placed at).
SAMPLE_CALL_SIGN = "N0CALL"
SAMPLE_HOME = ("SAN ANTONIO, TX", "SAN ANTONIO TX")
SAMPLE_DEFAULT = ("LONDON, ENGLAND", "LONDON")
# Configuration coordinates are kept on a grid of 1/8 degree (about 14 km): such values are
# exact as 32-bit floats, so their plain number form stays short, as when an operator types
# 29.375N into the installer.
CONFIG_GRID_STEPS_PER_DEGREE = 8


@dataclass(frozen=True)
class Place:
    name: str
    latitudeDeg: Decimal       # north positive
    longitudeWestDeg: Decimal  # WEST positive (already negated from the sources)


class SourceError(Exception):
    """A source file breaks one of the rules the program's files depend on."""


# ---------------------------------------------------------------------------------------------
# Numbers

def RoundHalfAwayFromZero(value: Decimal, places: int) -> Decimal:
    """value rounded to `places` decimals, halves away from zero (as published one-decimal
    values are usually read). A zero result may carry a minus sign; the text forms below
    write every zero as 0."""
    return value.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)


def DecimalText(value: Decimal) -> str:
    """The text of an already rounded decimal, with a 0 before the point below 1 and no
    negative zero: Decimal('-0.1') -> '-0.1', Decimal('0.0') -> '0', Decimal('-151') -> '-151'."""
    if value == 0:
        return "0"
    return format(value, "f")


def FitCoordinate(valueDeg, width: int = COORDINATE_WIDTH, plainSign: bool = False) -> Decimal:
    """valueDeg (decimal degrees, any sign) rounded half away from zero to at most one decimal,
    keeping the decimal when its text still fits in `width` characters.

    One decimal at most (0.1 degree, about 11 km, is far finer than the propagation model can
    tell) gives the tables an even resolution, and it never leaves a value of magnitude below
    0.1 other than 0, which the program's plain number form would show in exponent form.
    plainSign reserves the column that the program's plain number form puts before a
    non-negative number (the programmed path files are written in that form)."""
    value = Decimal(str(valueDeg))
    for places in (1, 0):
        rounded = RoundHalfAwayFromZero(value, places)
        text = DecimalText(rounded)
        if plainSign and rounded >= 0:
            text = " " + text
        if len(text) <= width:
            return rounded
    raise ValueError(f"coordinate {valueDeg} does not fit in {width} characters")


def CoordinateField(valueDeg) -> str:
    """The 4-character coordinate field of a location table: FitCoordinate, right-aligned.
    For example 29.4241 -> '29.4', -33.8688 -> ' -34', -151.2073 -> '-151', 0.1257 -> ' 0.1'."""
    return DecimalText(FitCoordinate(valueDeg)).rjust(COORDINATE_WIDTH)


def Float32(value) -> float:
    """value as the program stores it: a 32-bit float, rounded to nearest."""
    return struct.unpack("<f", struct.pack("<f", float(value)))[0]


def PlainNumberText(value: float) -> str:
    """The program's plain number form of a stored value: a blank (zero and positive) or '-',
    then the exact value rounded to 16 significant digits (halves to even) without trailing
    zeros, no 0 before the point, and the exponent form (E, sign, three digits) when more
    than 16 digits would stand before or after the point."""
    exact = Decimal(value)            # a float converts to Decimal exactly
    if exact == 0:
        return " 0"
    sign = "-" if exact < 0 else " "
    exact = abs(exact)
    rounded = exact.quantize(Decimal(1).scaleb(exact.adjusted() - 15), rounding=ROUND_HALF_EVEN)
    _, digitTuple, exponent = rounded.normalize().as_tuple()
    digits = "".join(map(str, digitTuple))
    firstPlace = len(digits) - 1 + exponent   # decimal place of the first digit
    if exponent >= 0:
        if len(digits) + exponent <= 16:
            return sign + digits + "0" * exponent
    elif -exponent <= 16:
        if firstPlace >= 0:
            return sign + digits[:firstPlace + 1] + "." + digits[firstPlace + 1:]
        return sign + "." + "0" * (-firstPlace - 1) + digits
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return f"{sign}{mantissa}E{'-' if firstPlace < 0 else '+'}{abs(firstPlace):03d}"


def RetainField(value: float) -> str:
    """A coordinate field as the retain command writes it: the plain number form of the stored
    value, right-aligned in 4 characters, or its first 4 characters when it is longer."""
    text = PlainNumberText(value)
    return text.rjust(COORDINATE_WIDTH) if len(text) <= COORDINATE_WIDTH else text[:COORDINATE_WIDTH]


def ConfigNumber(value: float) -> str:
    """A number of the configuration file: the plain form without its leading blank."""
    return PlainNumberText(value).lstrip(" ")


# ---------------------------------------------------------------------------------------------
# Records

def CheckName(name: str, where: str) -> None:
    """A place name must read back whole and must not be taken for an end marker."""
    problems = []
    if not name or len(name) > NAME_WIDTH:
        problems.append(f"length {len(name)} (1 to {NAME_WIDTH} allowed)")
    if not name.isascii() or name != name.upper():
        problems.append("not ASCII upper case")
    if any(c in name for c in ',"') or any(ord(c) < 32 for c in name):
        problems.append("comma, double quote or control character")
    if name[:1] == " ":
        problems.append("leading blank")
    if name.startswith(END_NAME):
        problems.append(f"begins with {END_NAME}")
    if problems:
        raise SourceError(f"{where}: name {name!r}: " + ", ".join(problems))


def LocationRecord(name: str, latitudeField: str, longitudeField: str) -> bytes:
    """One 40-byte line: name padded to 30, latitude and longitude fields of 4, CR LF."""
    assert len(name) <= NAME_WIDTH
    assert len(latitudeField) == COORDINATE_WIDTH and len(longitudeField) == COORDINATE_WIDTH
    return (name.ljust(NAME_WIDTH) + latitudeField + longitudeField).encode("ascii") + CRLF


def LocationFile(places, capacity: int, what: str) -> bytes:
    """A location table: the places in source order, then the end record."""
    if len(places) > capacity - 1:
        raise SourceError(f"{what}: {len(places)} places, but the table holds {capacity - 1} "
                          "besides its end record")
    records = [LocationRecord(p.name, CoordinateField(p.latitudeDeg),
                              CoordinateField(p.longitudeWestDeg)) for p in places]
    records.append(LocationRecord(END_NAME, ZERO_FIELD, ZERO_FIELD))
    return b"".join(records)


def SunspotKey(year: int, month: int) -> str:
    """The table key: last two digits of the year, then the month as two digits."""
    return f"{year % 100:02d}{month:02d}"


def SunspotRecord(key: str, sunspotNumber: int) -> bytes:
    """Key, a blank, then the number right-aligned in the last three characters:
    '2612  95', '2410 161'. The program reads the first four and the last three characters;
    the blank keeps a three-digit number apart from the key for the human reader."""
    if not 0 <= sunspotNumber <= 999:
        raise SourceError(f"sunspot number {sunspotNumber} does not fit in three characters")
    return f"{key} {sunspotNumber:3d}".encode("ascii") + CRLF


def ProgrammedPathFile(entries) -> bytes:
    """A programmed path file as the retain command writes it for a selection list: the
    entries, the end marker, fillers up to record 15 and the end-of-file record 16, each
    record 40 bytes. entries are (name, latitudeDeg, longitudeWestDeg) with the coordinates
    already as the program stores them (32-bit floats)."""
    if len(entries) > PROGRAMMED_MAX_ENTRIES:
        raise SourceError(f"{len(entries)} programmed paths, at most {PROGRAMMED_MAX_ENTRIES}")
    records = [LocationRecord(name[:NAME_WIDTH], RetainField(lat), RetainField(lon))
               for name, lat, lon in entries]
    # The end marker of a selection list stands at coordinates 0, 0; the records after it
    # repeat its coordinate fields.
    latitudeField = longitudeField = RetainField(0.0)
    records.append(LocationRecord(END_NAME, latitudeField, longitudeField))
    while len(records) < PROGRAMMED_RECORDS - 1:
        records.append(LocationRecord(FILLER_NAME, latitudeField, longitudeField))
    records.append(LocationRecord(EOF_MARK * 2, latitudeField, longitudeField))
    return b"".join(records)


def ConfigurationFile(callSign, home, default) -> bytes:
    """WAVCOPRE.CFG for a colour monitor, as the installer writes it: five lines ended by
    CR LF, fields separated by a comma, texts in double quotes, numbers in the plain form.
    home and default are (name, latitudeDeg, longitudeWestDeg)."""
    for text in (callSign, home[0], default[0]):
        if '"' in text or "\r" in text or "\n" in text:
            raise SourceError(f"configuration text {text!r} cannot be written")

    def Numbers(*values):
        return ",".join(ConfigNumber(Float32(v)) for v in values)

    def Located(place):
        name, lat, lon = place
        return f'"{name}",{Numbers(lat, lon)}'

    lines = [Numbers(1, 14, 1), f'"{callSign}"', Located(home), Located(default),
             Numbers(0, 0, 0, 0, 0, 0)]
    return b"".join(line.encode("ascii") + CRLF for line in lines)


# ---------------------------------------------------------------------------------------------
# Sources

def ReadCsv(path: Path, header):
    with open(path, newline="", encoding="ascii") as f:
        rows = list(csv.reader(f))
    if not rows or rows[0][:len(header)] != header:
        raise SourceError(f"{path.name}: header must begin with {','.join(header)}")
    return rows[1:]


def ReadPlaces(path: Path):
    """The places of a location source in file order, longitude negated to WEST positive."""
    places, seen = [], set()
    for line, row in enumerate(ReadCsv(path, ["name", "latitude", "longitude"]), start=2):
        where = f"{path.name} line {line}"
        if len(row) < 3:
            raise SourceError(f"{where}: too few fields")
        name = row[0]
        CheckName(name, where)
        if name in seen:
            raise SourceError(f"{where}: name {name!r} occurs twice")
        seen.add(name)
        try:
            latitude, longitudeEast = Decimal(row[1]), Decimal(row[2])
        except ArithmeticError:
            raise SourceError(f"{where}: coordinates are not numbers") from None
        if not (latitude.is_finite() and longitudeEast.is_finite()
                and -90 <= latitude <= 90 and -180 <= longitudeEast <= 180):
            raise SourceError(f"{where}: coordinates out of range")
        places.append(Place(name, latitude, -longitudeEast))
    return places


def ReadSunspots(path: Path):
    """(year, month, ssn) of every month, checked to follow each other without gaps."""
    months = []
    for line, row in enumerate(ReadCsv(path, ["year", "month", "ssn"]), start=2):
        year, month, ssn = int(row[0]), int(row[1]), Decimal(row[2])
        if months:
            lastYear, lastMonth, _ = months[-1]
            if (year, month) != ((lastYear, lastMonth + 1) if lastMonth < 12 else (lastYear + 1, 1)):
                raise SourceError(f"{path.name} line {line}: {year}-{month:02d} does not follow "
                                  f"{lastYear}-{lastMonth:02d}")
        if not 1 <= month <= 12 or ssn < 0:
            raise SourceError(f"{path.name} line {line}: bad month or sunspot number")
        months.append((year, month, ssn))
    return months


def SunspotFile(months) -> bytes:
    """The most recent months that fit (capacity less the end record), oldest first, each
    smoothed number rounded half away from zero, then the end record."""
    window = months[-(SUNSPOT_CAPACITY - 1):]
    keys = [SunspotKey(year, month) for year, month, _ in window]
    if len(set(keys)) != len(keys):
        raise SourceError("two months of the sunspot window share a key")
    records = [SunspotRecord(key, int(RoundHalfAwayFromZero(ssn, 0)))
               for key, (_, _, ssn) in zip(keys, window)]
    records.append(SunspotRecord(END_NAME, 0))
    return b"".join(records)


def Find(places, name: str) -> Place:
    for place in places:
        if place.name == name:
            return place
    raise SourceError(f"no place named {name!r}")


def NumberValue(text: str) -> float:
    """The value of the decimal number at the start of a field, as the program reads it:
    leading blanks skipped, then sign, digits, point and fraction (0 when there is none)."""
    match = re.match(r"[ \t\n]*([+-]?(?:\d+\.?\d*|\.\d+))", text)
    return float(match.group(1)) if match else 0.0


def RetainCoordinate(valueDeg: Decimal) -> float:
    """valueDeg rounded for a programmed path file: to one decimal when the retain command's
    4-character field keeps that stored value intact, else to whole degrees. (The field is
    cut, not rounded, and a stored float such as 1.3 = 1.2999999523... would come back as
    1.2, so such a tenth is not used.)"""
    for candidate in (FitCoordinate(valueDeg, plainSign=True), RoundHalfAwayFromZero(valueDeg, 0)):
        stored = Float32(candidate)
        if Float32(NumberValue(RetainField(stored))) == stored:
            return stored
    raise SourceError(f"coordinate {valueDeg} cannot be retained")


def StarterEntry(place: Place):
    return (place.name, RetainCoordinate(place.latitudeDeg),
            RetainCoordinate(place.longitudeWestDeg))


def ConfigPlace(name: str, place: Place):
    def OnGrid(valueDeg: Decimal) -> Decimal:
        steps = (valueDeg * CONFIG_GRID_STEPS_PER_DEGREE).quantize(Decimal(1), rounding=ROUND_HALF_UP)
        return steps / CONFIG_GRID_STEPS_PER_DEGREE
    return (name, OnGrid(place.latitudeDeg), OnGrid(place.longitudeWestDeg))


def BuildAll(sources: Path = SOURCES_DIR):
    """Every output file, by name, as bytes."""
    nations = ReadPlaces(sources / "nations.csv")
    states = ReadPlaces(sources / "states.csv")
    cities = ReadPlaces(sources / "cities.csv")
    files = {
        "NATFL200.DAT": LocationFile(nations, NATIONS_CAPACITY, "nations"),
        "STSFL200.DAT": LocationFile(states, STATES_CAPACITY, "states"),
        "CTYFL200.DAT": LocationFile(cities, CITIES_CAPACITY, "cities"),
        "SUNSPOT.DAT": SunspotFile(ReadSunspots(sources / "sunspots.csv")),
    }
    starter = [StarterEntry(Find(cities, name)) for name in STARTER_PATHS]
    for number in range(1, PROGRAMMED_FILES + 1):
        files[f"PGMFL{number}.DAT"] = ProgrammedPathFile(starter if number == 1 else [])
    files["WAVCOPRE.CFG"] = ConfigurationFile(
        SAMPLE_CALL_SIGN,
        ConfigPlace(SAMPLE_HOME[0], Find(cities, SAMPLE_HOME[1])),
        ConfigPlace(SAMPLE_DEFAULT[0], Find(cities, SAMPLE_DEFAULT[1])))
    return files


def WriteAll(files, directory: Path) -> None:
    """Each file written to a temporary name first, then renamed over the old one."""
    directory.mkdir(parents=True, exist_ok=True)
    for name, content in files.items():
        temporary = directory / (name + ".tmp")
        with open(temporary, "wb") as f:
            f.write(content)
        os.replace(temporary, directory / name)


def Check(files, directory: Path) -> list:
    """Regenerates into a temporary directory; the names of the files in `directory` that are
    missing or differ from the regenerated ones."""
    with tempfile.TemporaryDirectory() as scratch:
        WriteAll(files, Path(scratch))
        return [name for name in sorted(files)
                if not (directory / name).is_file()
                or not filecmp.cmp(Path(scratch) / name, directory / name, shallow=False)]


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare a fresh conversion with data/ instead of writing it")
    args = parser.parse_args(argv)
    try:
        files = BuildAll()
    except (SourceError, OSError, ValueError, ArithmeticError) as error:
        print(f"convert_data: {error}", file=sys.stderr)
        return 2
    if args.check:
        differing = Check(files, DATA_DIR)
        for name in differing:
            print(f"convert_data: data/{name} is missing or differs from a fresh conversion",
                  file=sys.stderr)
        if differing:
            print("convert_data: run python3 tools/convert_data.py to regenerate", file=sys.stderr)
            return 1
        return 0
    WriteAll(files, DATA_DIR)
    return 0


if __name__ == "__main__":
    sys.exit(main())
