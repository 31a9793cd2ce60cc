// The records of one data set held in memory: for each of the five data files, its
// records by number. Each record is a buffer of the file's record length laid out as in
// record_layout.h. Numbers need not be dense (a data set may have holes).
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace sx {

struct DataSetImage {
    std::map<std::int32_t, std::string> people;
    std::map<std::int32_t, std::string> marriages;
    std::map<std::int32_t, std::string> locations;
    std::map<std::int32_t, std::string> sources;
    std::map<std::int32_t, std::string> mails;
};

}  // namespace sx
