// GEDCOM: the public door to reading a GEDCOM file, turning it into the records of a data
// set (with the import log of faults, losses and what was kept where) and writing a data
// set as a GEDCOM file. Code outside src/gedcom includes this header only; the other
// headers of the folder are the module's own.
//
//   ReadGedcom    bytes of a file (any of its character sets) -> lines as a tree
//                 (gedcom_reader.h)
//   ConvertGedcom the tree -> DataSetImage and ImportLog (gedcom_convert.h)
//   ExportGedcom  DataSetImage -> GEDCOM 5.5.1 text, UTF-8 (gedcom_export.h)
#pragma once

#include "gedcom/gedcom_convert.h"
#include "gedcom/gedcom_export.h"
#include "gedcom/gedcom_reader.h"
#include "gedcom/import_log.h"
