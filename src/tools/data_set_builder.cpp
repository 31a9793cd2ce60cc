/*
 * Builds a data set in memory record by record, keeping both ends of each family link consistent.
 * Numbers come from the highest key of each record map, or from the caller through TakeNumber. The
 * constructor indexes the places and sources already in the image, so Place and Source return an
 * existing number for a name or text seen before and add a record only for a new one. Marry and
 * AddChild look up every record and find every free slot before writing, so a call that throws
 * leaves the image as it was.
 */
#include "tools/data_set_builder.h"

#include "data/record_layout.h"

namespace sx {

namespace {

// The next free number is one above the highest key, read from the map's last entry, so holes
// below it are not reused. Keys {1, 2, 5} give 6, and an empty map gives 1.
template <class Map>
std::int32_t NextNumber(const Map& records) {
    return records.empty() ? 1 : records.rbegin()->first + 1;
}

template <class Map>
std::int32_t TakeNumber(const Map& records, std::int32_t number, const char* what) {
    // Zero means "pick one". A number such as -3 is refused, and so is a named number already
    // present, such as 5 in {1, 2, 5}; nothing is changed then.
    if (number == 0) number = NextNumber(records);
    if (number < 1) throw DataSetError(std::string(what) + " number " + std::to_string(number) + " is not above 0");
    if (records.count(number) != 0) {
        throw DataSetError(std::string(what) + " " + std::to_string(number) + " exists already");
    }
    return number;
}

// Starts from the file's blank layout, writes the number and puts the end mark in the record's
// last byte.
std::string NewRecord(DataFile file, std::int32_t number) {
    std::string rec = BlankRecord(file);
    SetNumber(rec, person::Number, number);
    rec.back() = kRecordEndMark;
    return rec;
}

}  // namespace

std::string EmptyPersonRecord() {
    std::string rec = NewRecord(DataFile::Person, 0);
    // Every link and number field is written as zero explicitly, so these fields read as 0
    // whatever BlankRecord put there.
    for (int i = 0; i < person::kEventCount; ++i) SetNumber(rec, person::EventLocation(i), 0);
    for (int i = 0; i < person::kSourceCount; ++i) SetNumber(rec, person::SourceNumber(i), 0);
    for (int i = 0; i < person::kMarriageCount; ++i) SetNumber(rec, person::Marriage(i), 0);
    SetNumber(rec, person::ParentsMarriage, 0);
    SetNumber(rec, person::SecondParentsMarriage, 0);
    SetNumber(rec, person::MailNumber, 0);
    SetBytes(rec, person::UpkeepNumberA, '\0');
    SetBytes(rec, person::UpkeepNumberB, '\0');
    return rec;
}

std::string EmptyMarriageRecord() {
    std::string rec = NewRecord(DataFile::Marriage, 0);
    SetNumber(rec, marriage::Husband, 0);
    SetNumber(rec, marriage::Wife, 0);
    for (int i = 0; i < marriage::kLocationCount; ++i) SetNumber(rec, marriage::Location(i), 0);
    for (int i = 0; i < marriage::kSourceCount; ++i) SetNumber(rec, marriage::SourceNumber(i), 0);
    for (int i = 0; i < marriage::kChildCount; ++i) SetNumber(rec, marriage::Child(i), 0);
    SetBytes(rec, marriage::Reserved, '\0');
    return rec;
}

DataSetBuilder::DataSetBuilder(DataSetImage image, NameKeyWords words)
    : image_(std::move(image)), words_(std::move(words)) {
    for (const auto& [number, rec] : image_.locations) {
        // Keys are collated names, so a later Place call with the same name in another case finds
        // this number. When two stored places collate alike, emplace keeps the first one met, the
        // lower number.
        placeByName_.emplace(Collate(GetField(rec, location::Name)), number);
    }
    for (const auto& [number, rec] : image_.sources) {
        sourceByText_.emplace(GetField(rec, source::Text), number);
    }
}

std::int32_t DataSetBuilder::AddPerson(std::string_view name, char sex, std::int32_t number) {
    // The number is fixed and checked before the record is built, so a refused number adds
    // nothing.
    number = TakeNumber(image_.people, number, "person");
    std::string rec = EmptyPersonRecord();
    SetNumber(rec, person::Number, number);
    SetField(rec, person::Sex, std::string(1, sex));
    image_.people.emplace(number, std::move(rec));
    SetName(number, name);
    return number;
}

void DataSetBuilder::SetName(std::int32_t number, std::string_view name) {
    std::string& rec = Person(number);
    SetField(rec, person::Name, name);
    // The key is built from the stored field, after SetField has fitted the name, so it matches
    // what CheckDataSet rebuilds from the record.
    SetField(rec, person::NameKey, BuildNameKey(GetField(rec, person::Name), words_));
}

std::string& DataSetBuilder::Person(std::int32_t number) {
    auto it = image_.people.find(number);
    if (it == image_.people.end()) throw DataSetError("no person " + std::to_string(number));
    return it->second;
}

std::string& DataSetBuilder::Marriage(std::int32_t number) {
    auto it = image_.marriages.find(number);
    if (it == image_.marriages.end()) throw DataSetError("no marriage " + std::to_string(number));
    return it->second;
}

std::int32_t DataSetBuilder::Marry(std::int32_t husband, std::int32_t wife, std::int32_t number) {
    // Two unknown spouses (both 0) are allowed; only the same known person twice is refused.
    if (husband != 0 && husband == wife) {
        throw DataSetError("person " + std::to_string(husband) + " cannot marry himself or herself");
    }
    number = TakeNumber(image_.marriages, number, "marriage");
    // Find the free slots first so that a full spouse changes nothing.
    std::string* spouses[2] = {husband ? &Person(husband) : nullptr, wife ? &Person(wife) : nullptr};
    int slots[2] = {-1, -1};
    for (int s = 0; s < 2; ++s) {
        if (spouses[s] == nullptr) continue;
        // The first zero slot is taken. A person with every slot used stops the call before any
        // record is touched.
        for (int i = 0; i < person::kMarriageCount && slots[s] < 0; ++i) {
            if (GetNumber(*spouses[s], person::Marriage(i)) == 0) slots[s] = i;
        }
        if (slots[s] < 0) {
            throw DataSetError("person " + std::to_string(s == 0 ? husband : wife) +
                               " has 8 marriages already");
        }
    }
    std::string rec = EmptyMarriageRecord();
    SetNumber(rec, marriage::Number, number);
    SetNumber(rec, marriage::Husband, husband);
    SetNumber(rec, marriage::Wife, wife);
    // Only known spouses get the back link; an unknown spouse stays 0 in the marriage record.
    for (int s = 0; s < 2; ++s) {
        if (spouses[s] != nullptr) SetNumber(*spouses[s], person::Marriage(slots[s]), number);
    }
    image_.marriages.emplace(number, std::move(rec));
    return number;
}

void DataSetBuilder::AddChild(std::int32_t marriageNumber, std::int32_t child) {
    // Both lookups come first, so a missing marriage or child throws before any field is written.
    std::string& m = Marriage(marriageNumber);
    std::string& p = Person(child);
    int slot = -1;
    for (int i = 0; i < marriage::kChildCount && slot < 0; ++i) {
        if (GetNumber(m, marriage::Child(i)) == 0) slot = i;
    }
    if (slot < 0) throw DataSetError("marriage " + std::to_string(marriageNumber) + " has 24 children already");
    Field parents = person::ParentsMarriage;
    // The first parents' field is used when it is free, otherwise the second. With both taken the
    // call throws and the child slot stays empty.
    if (GetNumber(p, parents) != 0) parents = person::SecondParentsMarriage;
    if (GetNumber(p, parents) != 0) {
        throw DataSetError("person " + std::to_string(child) + " has two parent couples already");
    }
    SetNumber(m, marriage::Child(slot), child);
    SetNumber(p, parents, marriageNumber);
}

std::int32_t DataSetBuilder::Place(std::string_view name) {
    // The name is fitted to the field width before collating, so two names that differ only past
    // that width count as one place.
    const std::string field = FitText(name, location::Name.width);
    // Emplacing a 0 both tests and reserves the key; the real number replaces it once the record
    // is stored.
    auto [it, added] = placeByName_.emplace(Collate(field), 0);
    if (!added) return it->second;
    const std::int32_t number = NextNumber(image_.locations);
    std::string rec = NewRecord(DataFile::Location, number);
    SetField(rec, location::Name, field);
    image_.locations.emplace(number, std::move(rec));
    it->second = number;
    return number;
}

std::int32_t DataSetBuilder::Source(std::string_view text) {
    const std::string field = FitText(text, source::Text.width);
    // Sources match on the fitted text exactly, with no collation, unlike places.
    auto [it, added] = sourceByText_.emplace(field, 0);
    if (!added) return it->second;
    const std::int32_t number = NextNumber(image_.sources);
    std::string rec = NewRecord(DataFile::Source, number);
    SetField(rec, source::Text, field);
    image_.sources.emplace(number, std::move(rec));
    it->second = number;
    return number;
}

std::int32_t DataSetBuilder::AddMail(const std::array<std::string, 6>& lines) {
    const std::int32_t number = NextNumber(image_.mails);
    std::string rec = NewRecord(DataFile::Mail, number);
    for (int i = 0; i < mail::kAddressLineCount; ++i) {
        SetField(rec, mail::AddressLine(i), lines[static_cast<std::size_t>(i)]);
    }
    image_.mails.emplace(number, std::move(rec));
    return number;
}

void DataSetBuilder::SetEvent(std::int32_t personNumber, int event, std::string_view date,
                              std::string_view place) {
    std::string& p = Person(personNumber);
    SetField(p, person::EventDate(event), date);
    // An empty place name leaves the event without a place (0); any other name reuses or adds a
    // place record.
    SetNumber(p, person::EventLocation(event), place.empty() ? 0 : Place(place));
}

bool DataSetBuilder::CitePersonSource(std::int32_t personNumber, std::string_view text,
                                      std::string_view detail) {
    std::string& p = Person(personNumber);
    for (int i = 0; i < person::kSourceCount; ++i) {
        // Source is called only once a free citation slot is found, so a full list adds no source
        // record.
        if (GetNumber(p, person::SourceNumber(i)) != 0) continue;
        SetNumber(p, person::SourceNumber(i), Source(text));
        SetField(p, person::SourceDetail(i), detail);
        return true;
    }
    return false;
}

bool DataSetBuilder::CiteMarriageSource(std::int32_t marriageNumber, std::string_view text,
                                        std::string_view detail) {
    std::string& m = Marriage(marriageNumber);
    for (int i = 0; i < marriage::kSourceCount; ++i) {
        if (GetNumber(m, marriage::SourceNumber(i)) != 0) continue;
        SetNumber(m, marriage::SourceNumber(i), Source(text));
        SetField(m, marriage::SourceDetail(i), detail);
        return true;
    }
    return false;
}

}  // namespace sx
