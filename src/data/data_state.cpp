/*
 * Gives a file set its starting buffers and maps each DataFile to that set's record buffer, key
 * buffer and position block, so the request helpers can reach any file by its enum value. The data
 * state gets a record manager of its own.
 */
#include "data/data_state.h"

#include "data/record_layout.h"

namespace sx {

// Block indexes Blocks by the enum value, so the array must hold exactly one block per data file.
static_assert(std::tuple_size_v<decltype(FileSet::Blocks)> == kDataFileCount);

PositionBlock& FileSet::Block(DataFile file) { return Blocks[static_cast<std::size_t>(file)]; }

// Record buffers start as their files' blank records; key buffers start as blanks, 4 wide for
// marriage and 40 for the others.
FileSet::FileSet()
    : Person(BlankRecord(DataFile::Person)),
      Marriage(BlankRecord(DataFile::Marriage)),
      Location(BlankRecord(DataFile::Location)),
      Source(BlankRecord(DataFile::Source)),
      Mail(BlankRecord(DataFile::Mail)),
      PersonKey(40, ' '),
      MarriageKey(4, ' '),
      LocationKey(40, ' '),
      SourceKey(40, ' '),
      MailKey(40, ' ') {}

std::string& FileSet::Buffer(DataFile file) {
    switch (file) {
        case DataFile::Person: return Person;
        case DataFile::Marriage: return Marriage;
        case DataFile::Location: return Location;
        case DataFile::Source: return Source;
        case DataFile::Mail: return Mail;
    }
    return Person;
}

std::string& FileSet::KeyBuffer(DataFile file) {
    switch (file) {
        case DataFile::Person: return PersonKey;
        case DataFile::Marriage: return MarriageKey;
        case DataFile::Location: return LocationKey;
        case DataFile::Source: return SourceKey;
        case DataFile::Mail: return MailKey;
    }
    return PersonKey;
}

DataState::DataState(Console& console, ProgramKind kind)
    : con(console), Kind(kind), Btrieve(std::make_unique<RecordManager>()) {}

}  // namespace sx
