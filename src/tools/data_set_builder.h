// A small builder of data sets in memory (DataSetImage), used by the generator, the
// importers and the tests. It keeps both directions of every family link:
//  - Marry(husband, wife) makes a marriage record and puts its number into the first free
//    own-marriage slot of each spouse;
//  - AddChild(marriage, child) appends the child to the marriage's children list and puts
//    the marriage into the child's parents' marriage (or, when that is taken, the second
//    parents' marriage);
//  - places are shared by name (without regard to case, as the location key compares
//    them), sources by their whole text.
// A person's name key is built from the name with the builder's words (the default English
// ones unless given), as the insert operation builds it.
// Records start empty: texts blank, every number field four zero bytes, the reserved
// bytes of a marriage zero, the end mark "*". Numbers are given in ascending order unless
// the caller names one (which leaves holes when it skips numbers).
//
// A limit of the record layout (8 own marriages, 24 children, 2 parent couples) or a
// number already in use throws DataSetError; nothing is changed then.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tools/data_set_files.h"
#include "data/data_set_image.h"

namespace sx {

// Empty records of the five files (as described above).
std::string EmptyPersonRecord();
std::string EmptyMarriageRecord();

class DataSetBuilder {
public:
    DataSetBuilder() = default;
    explicit DataSetBuilder(DataSetImage image, NameKeyWords words = DefaultNameKeyWords());

    // A new person; number 0 takes the next number after the highest one. Returns it.
    std::int32_t AddPerson(std::string_view name, char sex, std::int32_t number = 0);
    // Changes a person's name and name key.
    void SetName(std::int32_t person, std::string_view name);
    // A marriage of two people (0 = unknown spouse); number 0 = the next number.
    std::int32_t Marry(std::int32_t husband, std::int32_t wife, std::int32_t number = 0);
    void AddChild(std::int32_t marriage, std::int32_t child);

    // The number of the place of that name, added when it is new.
    std::int32_t Place(std::string_view name);
    // The number of the source with that text, added when it is new.
    std::int32_t Source(std::string_view text);
    // A new mail record with up to six address lines; returns its number.
    std::int32_t AddMail(const std::array<std::string, 6>& lines);

    // Field access for everything else (record_layout.h offsets). Throws DataSetError
    // when there is no such record.
    std::string& Person(std::int32_t number);
    std::string& Marriage(std::int32_t number);

    // Person event i (0 birth, 1 christening, 2 death, 3 burial, 4 fifth event).
    void SetEvent(std::int32_t person, int event, std::string_view date, std::string_view place);
    // Cites a source in the first free of the person's six (marriage's three) citations;
    // returns false when all are used.
    bool CitePersonSource(std::int32_t person, std::string_view text, std::string_view detail);
    bool CiteMarriageSource(std::int32_t marriage, std::string_view text, std::string_view detail);

    const DataSetImage& Image() const { return image_; }
    DataSetImage Take() { return std::move(image_); }

private:
    DataSetImage image_;
    NameKeyWords words_ = DefaultNameKeyWords();
    std::unordered_map<std::string, std::int32_t> placeByName_;  // collated name -> number
    std::unordered_map<std::string, std::int32_t> sourceByText_;
};

}  // namespace sx
