#!/usr/bin/env python3
# Writes assets/demo.ged: an invented family of five generations (no real people).
# Run from anywhere: python3 scripts/make_demo_gedcom.py
P = []  # (id, name, sex, birth(date, place), chr, death, burial, occu, refn, notes, sources, addr)
def person(i, name, sex, birth=None, chr=None, death=None, buri=None, occu=None, refn=None, note=None, sour=(), addr=None):
    P.append(dict(i=i, name=name, sex=sex, birth=birth, chr=chr, death=death, buri=buri, occu=occu, refn=refn, note=note, sour=sour, addr=addr))
F = []  # (id, husb, wife, marr(date, place), children, sour)
def fam(i, h, w, marr=None, ch=(), sour=()):
    F.append(dict(i=i, h=h, w=w, marr=marr, ch=list(ch), sour=sour))

# Generation 1
person(1, "Johann Friedrich /Müller/", "M", ("12 MAR 1791", "Köln, Rheinprovinz, Preußen"), ("14 MAR 1791", "St. Kolumba, Köln"),
       ("3 NOV 1859", "Köln, Rheinprovinz, Preußen"), ("6 NOV 1859", "Melaten-Friedhof, Köln"), "Böttcher (cooper)", "MUE-001",
       "Kept the family Bible in which most of the early dates are written.\nThe Bible passed to his grandson Karl.", [("S1", "p. 1")])
person(2, "Anna Maria /Schäfer/", "F", ("ABT 1795", "Deutz, Rheinprovinz"), None, ("20 JAN 1861", "Köln, Rheinprovinz, Preußen"), None, None, "MUE-002", None, [("S1", "p. 1")])
person(3, "Søren /Kierkegaard Nielsen/", "M", ("5 MAY 1798", "Malmö, Skåne, Sverige"), None, ("ABT 1862", "København, Danmark"), None, "Sømand (sailor)", "NIE-001",
       "Went to sea at fourteen; his logbooks are lost.", [("S2", "vol. 3, f. 12")])
person(4, "Zoë /Ångström/", "F", ("1 JAN 1801", "Lund, Skåne, Sverige"), ("4 JAN 1801", "Lunds domkyrka"), ("17 FEB 1870", "København, Danmark"), ("21 FEB 1870", "Assistens Kirkegård, København"), None, "NIE-002")
person(5, "José María /de la Cruz/", "M", ("24 JUN 1796", "Sevilla, Andalucía, España"), None, ("9 SEP 1850", "Cádiz, Andalucía, España"), None, "Comerciante", "CRU-001", None, [("S3", "libro 7, folio 88")])
person(6, "Dolores /Ñúñez/", "F", ("ABT 1800", "Cádiz, Andalucía, España"), None, ("1871", "Cádiz, Andalucía, España"), None, None, "CRU-002")
person(7, "Jan /van der Berg/", "M", ("2 FEB 1794", "Leiden, Zuid-Holland"), None, ("30 APR 1858", "Leiden, Zuid-Holland"), None, "Lakenkoopman", "BER-001", None, [("S4", "inv. 1123")])
person(8, "Geertruida /Bakker/", "F", ("1797", "Haarlem, Noord-Holland"), None, ("1843", "Leiden, Zuid-Holland"), None, None, "BER-002")
person(9, "Maartje /de Vries/", "F", ("1805", "Delft, Zuid-Holland"), None, ("1880", "Leiden, Zuid-Holland"), None, None, "BER-003",
       "Second wife of Jan van der Berg; she raised his children after Geertruida died.")
# Generation 2
person(10, "Karl Heinrich /Müller/", "M", ("8 AUG 1822", "Köln, Rheinprovinz, Preußen"), ("10 AUG 1822", "St. Kolumba, Köln"), ("12 DEC 1890", "Hamburg"), ("16 DEC 1890", "Ohlsdorf, Hamburg"), "Kaufmann", "MUE-010",
       "Moved to Hamburg in 1848 and traded in coffee.\nLetters to his brother Wilhelm survive (see the source).", [("S1", "p. 2"), ("S5", "Briefe 1848-1870")])
person(11, "Wilhelm /Müller/", "M", ("30 SEP 1825", "Köln, Rheinprovinz, Preußen"), None, ("1 APR 1899", "Köln, Rheinprovinz, Preußen"), None, "Böttcher (cooper)", "MUE-011", None, [("S1", "p. 2")])
person(12, "Kirsten /Nielsen/", "F", ("15 OCT 1826", "København, Danmark"), ("19 OCT 1826", "Holmens Kirke, København"), ("3 MAR 1900", "Hamburg"), None, None, "NIE-010", None, [("S2", "vol. 5, f. 40")])
person(13, "Peder /Nielsen/", "M", ("1829", "København, Danmark"), None, ("1830", "København, Danmark"), None, None, "NIE-011", "Died as an infant.")
person(14, "Carmen /de la Cruz Ñúñez/", "F", ("11 NOV 1828", "Cádiz, Andalucía, España"), None, ("5 MAY 1901", "São Paulo, Brasil"), None, None, "CRU-010", None, [("S3", "libro 9, folio 2")])
person(15, "Pieter /van der Berg/", "M", ("17 JUL 1824", "Leiden, Zuid-Holland"), None, ("22 JAN 1889", "São Paulo, Brasil"), ("25 JAN 1889", "Cemitério da Consolação, São Paulo"), "Koopman", "BER-010",
       "Emigrated to Brazil in 1852 with his wife Carmen.", [("S4", "inv. 1124"), ("S6", "lista 1852/14")])
person(16, "Hendrik /van der Berg/", "M", ("1845", "Leiden, Zuid-Holland"), None, ("1917", "Rotterdam, Zuid-Holland"), None, "Schipper", "BER-011")
person(17, "Elisabeth /Kowalska/", "F", ("1823", "Łódź, Królestwo Polskie"), None, ("1852", "Köln, Rheinprovinz, Preußen"), None, None, "KOW-001", "First wife of Wilhelm; died in childbirth.")
# Generation 3
person(18, "Friedrich Wilhelm /Müller/", "M", ("2 JUN 1850", "Hamburg"), None, ("4 APR 1921", "Hamburg"), ("8 APR 1921", "Ohlsdorf, Hamburg"), "Reeder (ship owner)", "MUE-020", None, [("S5", "Briefe 1848-1870")])
person(19, "Margarethe /Müller/", "F", ("1853", "Hamburg"), None, ("1934", "Zürich, Schweiz"), None, "Lehrerin", "MUE-021",
       "Taught at a girls' school in Zürich from 1880.\nNever married.")
person(20, "Łucja /Müller/", "F", ("1852", "Köln, Rheinprovinz, Preußen"), None, ("1920", "Köln, Rheinprovinz, Preußen"), None, None, "MUE-022")
person(21, "Antônio /van der Berg/", "M", ("3 MAR 1855", "São Paulo, Brasil"), ("25 MAR 1855", "Sé, São Paulo"), ("19 AUG 1930", "Santos, São Paulo, Brasil"), None, "Exportador de café", "BER-020", None, [("S6", "batismos 1855")])
person(22, "Isabel /van der Berg/", "F", ("1857", "São Paulo, Brasil"), None, ("1860", "São Paulo, Brasil"), None, None, "BER-021")
person(23, "Helene /Dvořák/", "F", ("14 FEB 1856", "Praha, Čechy"), None, ("1 DEC 1933", "Hamburg"), None, None, "DVO-001", None, [("S7", "")])
person(24, "Johann /Müller/ Jr.", "M", ("1858", "Hamburg"), None, ("1859", "Hamburg"), None, None, "MUE-023")
# Generation 4
person(25, "Heinrich /Müller/", "M", ("12 JAN 1880", "Hamburg"), ("1 FEB 1880", "St. Michaelis, Hamburg"), ("24 OCT 1944", "Hamburg"), None, "Kapitän", "MUE-030",
       "Commanded the steamer Elbe between the wars.", [("S8", "Musterrolle 1912")], ["Palmaille 12", "22767 Hamburg", "Deutschland"])
person(26, "Maria Luísa /van der Berg/", "F", ("9 SEP 1884", "Santos, São Paulo, Brasil"), None, ("2 MAY 1950", "Hamburg"), None, None, "BER-030", None, [("S6", "batismos 1884")])
person(27, "Clara /Müller/", "F", ("1882", "Hamburg"), None, ("1962", "Lübeck"), None, "Krankenschwester", "MUE-031")
person(28, "Otto /Müller/", "M", ("1886", "Hamburg"), None, ("1916", "Verdun, Meuse, France"), None, "Soldat", "MUE-032", "Fell at Verdun.", [("S9", "Verlustliste 1916")])
person(29, "Luiz /van der Berg/", "M", ("1887", "Santos, São Paulo, Brasil"), None, ("1941", "Santos, São Paulo, Brasil"), None, "Engenheiro", "BER-031")
person(30, "Amélie /Durand/", "F", ("1890", "Genève, Suisse"), None, ("1968", "Santos, São Paulo, Brasil"), None, None, "DUR-001")
# Generation 5 (all born before 1925, all died)
person(31, "Karl Otto /Müller/", "M", ("5 MAY 1908", "Hamburg"), None, ("30 JUN 1979", "Hamburg"), None, "Ingenieur", "MUE-040", None, [("S8", "Personalakte")],
       ["Elbchaussee 401", "22609 Hamburg"])
person(32, "Ingrid /Müller/", "F", ("1910", "Hamburg"), None, ("1995", "Kiel"), None, "Ärztin", "MUE-041")
person(33, "Gertrud /Müller/", "F", ("1912", "Hamburg"), None, ("1913", "Hamburg"), None, None, "MUE-042")
person(34, "Renée /Lefèvre/", "F", ("1911", "Lyon, France"), None, ("2001", "Hamburg"), None, "Übersetzerin", "LEF-001",
       "Translated Scandinavian novels into French and German.")
person(35, "Paulo /van der Berg/", "M", ("1915", "Santos, São Paulo, Brasil"), None, ("1988", "Rio de Janeiro, Brasil"), None, "Médico", "BER-040")
person(36, "Beatriz /van der Berg/", "F", ("1918", "Santos, São Paulo, Brasil"), None, ("1999", "Santos, São Paulo, Brasil"), None, None, "BER-041")
person(37, "Hans-Jürgen /Müller/", "M", ("1920", "Hamburg"), None, ("1943", "Stalingrad"), None, "Student", "MUE-043", "Missing since January 1943.")
person(38, "/Wang/ Wei", "M", ("1912", "Shanghai"), None, ("1990", "Hamburg"), None, "Kaufmann", "WAN-001",
       "Written in the family papers with the family name first: Wang Wei.")

fam(1, 1, 2, ("7 JUN 1820", "St. Kolumba, Köln"), [10, 11], [("S1", "p. 1")])
fam(2, 3, 4, ("1824", "Malmö, Skåne, Sverige"), [12, 13], [("S2", "vol. 4, f. 2")])
fam(3, 5, 6, ("1827", "Cádiz, Andalucía, España"), [14], [("S3", "libro 8, folio 30")])
fam(4, 7, 8, ("1822", "Leiden, Zuid-Holland"), [15])
fam(5, 7, 9, ("1844", "Leiden, Zuid-Holland"), [16])
fam(6, 10, 12, ("12 MAY 1849", "Hamburg"), [18, 19, 24], [("S5", "Brief 14.5.1849")])
fam(7, 11, 17, ("1850", "Köln, Rheinprovinz, Preußen"), [20])
fam(8, 15, 14, ("2 FEB 1852", "Cádiz, Andalucía, España"), [21, 22], [("S6", "lista 1852/14")])
fam(9, 18, 23, ("1878", "Hamburg"), [25, 27, 28])
fam(10, 21, None, None, [26, 29])
fam(11, 25, 26, ("1906", "Santos, São Paulo, Brasil"), [31, 32, 33, 37], [("S6", "casamentos 1906")])
fam(12, 29, 30, ("1913", "Santos, São Paulo, Brasil"), [35, 36])
fam(13, 31, 34, ("1934", "Hamburg"), [])
fam(14, 38, 32, ("1938", "Hamburg"), [])

S = {
 "S1": ("Familienbibel Müller, Köln (handwritten entries 1791-1890, in private hands)", None),
 "S2": ("Kirkebøger, København, Holmens sogn", None),
 "S3": ("Archivo parroquial de San Antonio, Cádiz", None),
 "S4": ("Erfgoed Leiden, doop-, trouw- en begraafboeken", None),
 "S5": ("Briefwechsel Karl und Wilhelm Müller, 1848-1870", None),
 "S6": ("Arquivo Público do Estado de São Paulo", None),
 "S7": ("Matriky, Archiv hlavního města Prahy", None),
 "S8": ("Staatsarchiv Hamburg, Seemannsamt", None),
 "S9": ("Deutsche Verlustlisten 1914-1919", None),
}

out = ["0 HEAD", "1 SOUR SXDATA", "2 NAME Demo family (invented)", "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8",
       "1 SUBM @U1@", "1 NOTE An invented family of five generations for trying out the programs.", "2 CONT None of these people lived.",
       "0 @U1@ SUBM", "1 NAME sxsuite demo"]
famc = {}; fams = {}
for f in F:
    for c in f["ch"]: famc.setdefault(c, []).append(f["i"])
    for s in (f["h"], f["w"]):
        if s: fams.setdefault(s, []).append(f["i"])
def event(tag, ev):
    if not ev: return []
    r = ["1 " + tag]
    if ev[0]: r.append("2 DATE " + ev[0])
    if ev[1]: r.append("2 PLAC " + ev[1])
    return r
for p in P:
    out.append("0 @I%d@ INDI" % p["i"])
    out.append("1 NAME " + p["name"])
    out.append("1 SEX " + p["sex"])
    if p["refn"]: out.append("1 REFN " + p["refn"])
    out += event("BIRT", p["birth"]); out += event("CHR", p["chr"]); out += event("DEAT", p["death"]); out += event("BURI", p["buri"])
    if p["occu"]: out.append("1 OCCU " + p["occu"])
    if p["addr"]:
        out.append("1 RESI"); out.append("2 ADDR " + p["addr"][0])
        out += ["3 CONT " + l for l in p["addr"][1:]]
    if p["note"]:
        lines = p["note"].split("\n")
        out.append("1 NOTE " + lines[0]); out += ["2 CONT " + l for l in lines[1:]]
    for s, page in p["sour"]:
        out.append("1 SOUR @%s@" % s)
        if page: out.append("2 PAGE " + page)
    for f in famc.get(p["i"], []): out.append("1 FAMC @F%d@" % f)
    for f in fams.get(p["i"], []): out.append("1 FAMS @F%d@" % f)
for f in F:
    out.append("0 @F%d@ FAM" % f["i"])
    if f["h"]: out.append("1 HUSB @I%d@" % f["h"])
    if f["w"]: out.append("1 WIFE @I%d@" % f["w"])
    out += event("MARR", f["marr"])
    out += ["1 CHIL @I%d@" % c for c in f["ch"]]
    for s, page in f["sour"]:
        out.append("1 SOUR @%s@" % s)
        if page: out.append("2 PAGE " + page)
for k, (title, text) in S.items():
    out.append("0 @%s@ SOUR" % k); out.append("1 TITL " + title)
    if text: out.append("1 NOTE " + text)
out.append("0 TRLR")
import os
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "demo.ged"), "w", encoding="utf-8", newline="\r\n").write("\n".join(out) + "\n")
print(len(P), "people", len(F), "families")
