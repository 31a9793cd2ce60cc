// Writing a data set held in memory (DataSetImage) into the five data files of a
// directory, and reading the five files of a directory back into memory. Both go through
// the record manager, as every program does.
//
// Writing creates the five files (it never overwrites: a directory that already holds one
// of them is refused), then inserts every record in number order inside one transaction,
// setting the fields every insert sets: the person's name key (BuildNameKey), the upkeep
// fields and the record end mark "*". The new files are written without syncs (opened
// accelerated) and synced once each when complete. Either everything is written or, on
// a failure, the files made by this call are removed again.
//
// Reading takes every record of every file in number order. A missing or broken file is
// an error.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/name_key.h"
#include "data/record_layout.h"
#include "data/data_set_image.h"

namespace sx {

// A data set that cannot be written or read; the message names the file and the reason.
class DataSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates the directory when it is missing, then the five files with the records of the
// image. Throws DataSetError.
void WriteDataSet(const DataSetImage& image, const std::filesystem::path& dir,
                  const NameKeyWords& words = DefaultNameKeyWords());

// Every record of the five files of dir. Throws DataSetError.
DataSetImage ReadDataSet(const std::filesystem::path& dir);

// The records of one file of an image.
std::map<std::int32_t, std::string>& RecordsOf(DataSetImage& image, DataFile file);
const std::map<std::int32_t, std::string>& RecordsOf(const DataSetImage& image, DataFile file);

}  // namespace sx
