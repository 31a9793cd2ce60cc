#!/usr/bin/env python3
"""Writes assets/LANGUAGE.SXR, the English language file of the suite.

Line n of the file is language text n. Lines end in CR LF; the bytes are CP437 (these
texts keep to ASCII). Numbers the programs do not use hold "(unused n)". Run from the
repository root:  python3 scripts/make_language_file.py
"""
import pathlib

LINES = 292

T = {}

# Main menu help area (row 22 col 53, row 24 col 51) and destination names (row 23 col 55).
T[2] = "Push F9 to change output:"
T[3] = "Push Enter or a letter to run"
T[4] = "PRINTER"
T[5] = "SCREEN DISPLAY"
T[6] = "DISK (text file)"
T[7] = "DISK w/tabs for DTP"

# Person search dialogue.
T[8] = "Push F1 if this is the correct person or TAB to continue search. F7=Abort  "
T[9] = "No match found  "
T[10] = "Push F1 if this is the correct person or F7 to abort search.                "
# Surname prefix words (20-22 empty) and name suffix words, three characters each (32-33 empty).
for n, word in enumerate(["VAN", "VANDER", "VON", "ST", "ST.", "DE", "MC", "MAC", "LE", "", "", ""], 11):
    T[n] = word
T[23] = "Born: "
T[24] = "Died: "
for n, word in enumerate(["JR ", "SR ", "II ", "III", "IV ", "JR.", "SR.", "", ""], 25):
    T[n] = word

# Opening and creating the data files.
T[34] = "CREATING file: "
T[35] = "You need to start BTRIEVE before starting Stirpex "
T[36] = "OPENING file: "
T[37] = "Before starting Stirpex you need to type ZA5 to load BTRIEVE "
T[38] = "Stirpex 5.0 DATA files NOT FOUND in directory: "
T[39] = "Do you want to create the new data files in that directory?   Y or N   "
T[40] = "program ends"
T[57] = "Trying to open file:"
T[61] = "Push Enter to continue "

# Start-up and menu.
T[42] = "Push Enter to go on"          # row 24 col 30, field at col 50
T[43] = "Data path:"                   # row 25 col 2, then the path
T[44] = "Data files are open"          # row 25 col 34, then 15 blanks
T[45] = "persons in the data files"    # after the person count
T[46] = "marriages in the data files"  # after the marriage count
T[51] = "Returning to ZA5ROVO - please wait"  # row 21 col 31
T[60] = "Push Enter to continue "      # screen page pause, then a line input
T[62] = "PRINTER IS NOT READY - push Enter "  # row 19 col 23, then a line input
T[63] = "Y"
T[64] = "N"
T[65] = "**VACANT**"                   # first 10 characters of a vacant person's name
T[69] = "Index printing cancelled"
T[71] = "Print"
T[72] = "Display"
T[76] = "Insert next page and push a key "  # row 24 col 40
T[87] = "Name:"

# Options file creation: colour question, fact labels, instruction screen.
T[99] = "Colour screen?  Type C for colour, or push Enter for black and white:"
T[100] = "Baptized:"
T[101] = "Other 2:"
T[102] = "Other 3:"
T[103] = "Other 4:"
T[104] = "Occupation:"
T[105] = "Other M:"

# Option screen 1: rows 1-24 (fields from column 34/35 on rows 3-19).
SCREEN1 = [
    "                  Option screen 1 ",
    "  Screen colours and general settings",
    "Screen text colour (0-15)",
    "Data colour (0-15)",
    "Background colour (0-15)",
    "Date format (0-9)",
    "Month format (0-4)",
    "Label of other fact 1",
    "Label of other fact 2",
    "Label of other fact 3",
    "Label of other fact 4",
    "Label of other fact 5",
    "Label of other marriage fact",
    "Menu number (1-12)",
    "Special effects (0-1)",
    "Output 1=printer 2=disk file",
    "Wait for Enter key (0-1)",
    "Person number mark (35 = #)",
    "Data path",
    "  New colours take effect when you leave the option screens.",
    "  Data path: the drive and directory of the data files, e.g.  C:\\SX\\",
    "  Up, Down, Tab or the mouse move between fields; Esc blanks a field.",
    "  Esc twice brings the old text back.",
    "F1/F10: next screen (on screen 3: save)   Up/Down/Tab: go to the fields",
]
for n, text in enumerate(SCREEN1, 106):
    T[n] = text

# Option screen 2: rows 1-25 (fields from column 35 on rows 3-23); 155 at row 24 col 61.
SCREEN2 = [
    "                  Option screen 2          ",
    "  Printer and line settings",
    "Vertical line character",
    "Horizontal line character",
    "Corner character",
    "Right branch character",
    "Down branch character",
    "Show generation numbers (0-1)",
    "Printer port (1=LPT1 2=LPT2)",
    "Heading style (0-9)",
    "Pause after each page (0-1)",
    "Compressed print codes",
    "Regular print codes",
    "Bold on codes",
    "Bold off codes",
    "Bold in compressed print (0-1)",
    "Printer can backspace (0-1)",
    "CR without line feed (0-1)",
    "Graphic line spacing (0-99)",
    "Line end 0=CRLF 1=LFCR 2=CR 3=LF",
    "Print string 1",
    "Print string 2",
    "Print string 3",
    "F1/F10: next screen   Up/Down/Tab: go to the fields",
    "Printer codes are decimal numbers, 0 = none.  Type T here for a test:",
]
for n, text in enumerate(SCREEN2, 130):
    T[n] = text
T[155] = "T = test page"

# Printer test page.
T[156] = "Backspace test: this line is printed twice, one copy over the other."
T[157] = "Carriage return test: this line is printed twice, one copy over the other."
T[158] = "This is regular print,"
T[159] = "this is bold print,"
T[160] = "and this is regular print again."
T[161] = "This line is compressed print: 1234567890 abcdefghijklmnopqrstuvwxyz"
T[162] = "Compressed print,"
T[163] = "bold compressed print,"
T[164] = "and compressed print again."

# Instruction screen of a new options file: rows 1-22, the data path is typed at row 23 col 38.
INSTRUCTIONS = [
    "                         Creating new options file",
    "",
    "Be sure your PROGRAM disk is NOT write protected.",
    "",
    "The options file is written at the same location as these programs.",
    "It holds the drive letter or PATH of your DATA files.",
    "",
    "If you have a single-drive computer, put your DATA disk in the drive",
    "and push Enter.",
    "",
    "If you have two drives, put your DATA disk in drive B:, type  B:",
    "and push Enter.",
    "",
    "If you have a hard disk and started this program from the directory",
    "that is to hold your DATA files, just push Enter.",
    "Otherwise type the drive and directory of your DATA files,",
    "for example  C:\\SX\\   and push Enter.",
    "",
    "",
    "",
    "",
    "                        Data Path is:",
]
for n, text in enumerate(INSTRUCTIONS, 165):
    T[n] = text

# Sorted name index.
T[190] = " Index will go to file: "    # row 2, the file name field at col 26
T[191] = "Now running: "               # followed by the sort command line
T[204] = "This prints the sorted name index made by the last ahnentafel report."
T[205] = "Do you want to print the index now?  Y or N"  # answer at row 3 col 79
T[206] = "Do you want a sorted name index of this report?  Y or N "  # answer at row 24 col 65
T[207] = "Writing the index file - please wait"
T[208] = "The index file is written.  It is now sorted by name (columns 1 to 30,"
T[209] = "capitals and small letters alike), as the command line below says."
T[210] = "The sort is done by this program itself; no other program is needed."
T[211] = "Answer N to keep the unsorted file and stop here."
T[212] = "Push N to stop, or any other key to sort and print: "  # answer at row 24 col 70
T[213] = "Sorting finished"
T[214] = "Print in 2 columns Regular (R) or 3 columns Compressed (C)? "  # answer at row 21 col 70

# Option screen 3: rows 3-13 (fields from column 35).
SCREEN3 = [
    "Surname start mark",
    "Surname end mark",
    "Label format (2 digits)",
    "Label lines (1 digit each)",
    "Audit (0-9)",
    "Date mode (0-9)",
    "Mark of hidden message lines",
    "Vertical bar character",
    "Name search mode (0-9)",
    "Superscript on codes",
    "Superscript off codes",
]
for n, text in enumerate(SCREEN3, 282):
    T[n] = text


def main() -> None:
    root = pathlib.Path(__file__).resolve().parent.parent
    out = bytearray()
    for n in range(1, LINES + 1):
        text = T.get(n, f"(unused {n})")
        out += text.encode("cp437") + b"\r\n"
    (root / "assets" / "LANGUAGE.SXR").write_bytes(bytes(out))


if __name__ == "__main__":
    main()
