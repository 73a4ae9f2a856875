#!/usr/bin/env python3
"""Step 1 of the place database: extracts what Debian packages know into data/sources.

Reads (Debian 12 packages):
  libgweather-4-common  /usr/share/libgweather-4/Locations.xml and its Russian catalogue
  libgeonames-common    Russian city names keyed by GeoNames id (geonames.mo)
  iso-codes             Russian names of countries (ISO 3166-1) and regions (ISO 3166-2)
Writes (UTF-8, tab-separated, sorted):
  data/sources/gweather_cities.tsv   english name, Russian name, country, latitude, longitude
  data/sources/geonames_ru.tsv       GeoNames id, Russian name
  data/sources/countries_ru.tsv      ISO 3166-1 alpha-2 code, Russian name
  data/sources/regions_ru.tsv        ISO 3166-2 code, Russian name
Python 3 standard library only.
"""
import argparse
import gettext
import pathlib
import sys
import xml.etree.ElementTree as ET

LOCALE = pathlib.Path("/usr/share/locale/ru/LC_MESSAGES")
GWEATHER_XML = pathlib.Path("/usr/share/libgweather-4/Locations.xml")
ISO = pathlib.Path("/usr/share/iso-codes/json")


def catalog(mo):
    with open(mo, "rb") as f:
        return gettext.GNUTranslations(f)._catalog


def translate(cat, text, context=None):
    if context is not None:
        hit = cat.get(f"{context}\x04{text}")
        if hit:
            return hit
    return cat.get(text, "")


def clean(text):
    return " ".join(text.replace("\t", " ").split())


def gweather_cities(cat):
    rows = []
    root = ET.parse(GWEATHER_XML).getroot()

    def walk(node, country):
        for child in node:
            if child.tag == "country":
                code = child.findtext("iso-code") or ""
                walk(child, code)
            elif child.tag == "city":
                name_el = child.find("_name")
                coords = (child.findtext("coordinates") or "").split()
                if name_el is None or len(coords) != 2:
                    continue
                name = clean(name_el.text or "")
                ru = clean(translate(cat, name_el.text or "", name_el.get("msgctxt")))
                rows.append((name, ru, country, coords[0], coords[1]))
            elif child.tag in ("region", "state"):
                walk(child, country)

    walk(root, "")
    return sorted(set(rows))


def iso_names(json_name, key, mo):
    import json
    cat = catalog(LOCALE / mo)
    data = json.loads((ISO / json_name).read_text(encoding="utf-8"))
    rows = []
    for entry in data[key]:
        code = entry.get("alpha_2") or entry.get("code")
        name = entry.get("common_name") or entry.get("name")
        ru = ""
        for msgid in (entry.get("common_name"), entry.get("name")):
            if msgid and not ru:
                ru = cat.get(msgid, "")
        rows.append((code, clean(ru or name)))
    return sorted(rows)


def write(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join(row) + "\n")
    print(f"{path}: {len(rows)} rows")


def main(argv):
    root = pathlib.Path(__file__).resolve().parents[2]
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--out", type=pathlib.Path, default=root / "data" / "sources")
    p.add_argument("--geonames-mo", type=pathlib.Path, default=LOCALE / "geonames.mo")
    a = p.parse_args(argv)
    a.out.mkdir(parents=True, exist_ok=True)

    write(a.out / "gweather_cities.tsv", ["name", "name_ru", "country", "lat", "lon"],
          gweather_cities(catalog(LOCALE / "libgweather-4.0-locations.mo")))
    geo = catalog(a.geonames_mo)
    rows = sorted(((k, clean(v)) for k, v in geo.items() if k.isdigit() and clean(v)),
                  key=lambda r: int(r[0]))
    write(a.out / "geonames_ru.tsv", ["geonameid", "name_ru"], rows)
    write(a.out / "countries_ru.tsv", ["code", "name_ru"],
          iso_names("iso_3166-1.json", "3166-1", "iso_3166-1.mo"))
    write(a.out / "regions_ru.tsv", ["code", "name_ru"],
          iso_names("iso_3166-2.json", "3166-2", "iso_3166-2.mo"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
