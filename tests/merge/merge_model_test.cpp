// A merge of two generated family data sets, checked record by record against what the
// READ FROM set holds: every person and marriage under its shifted number with every link
// translated, places equal by name, sources by text, addresses line by line; the MASTER's
// own records untouched; the result passes the integrity check.
#include <set>

#include "data/record_layout.h"
#include "merge_fixture.h"
#include "tools/synthetic_family.h"

namespace sx {
namespace {

using testing_merge::MergeTest;

// A link of 0 means no record and stays 0; any other number moves up by the shift, so with shift
// 300 an old 5 is expected as 305.
std::int32_t Shifted(std::int32_t old, std::int32_t shift) { return old == 0 ? 0 : old + shift; }

// The collated name of a place of an image (empty for none).
std::string PlaceName(const DataSetImage& image, std::int32_t number) {
    // Number 0 gives the empty name, so a missing link only matches another missing link; a number
    // with no place makes at() throw and fails the test.
    if (number == 0) return "";
    // Places are compared by collated name, not by raw text, so names that collate alike count as
    // one place here and in the final place count.
    return Collate(GetField(image.locations.at(number), location::Name));
}

std::string SourceText(const DataSetImage& image, std::int32_t number) {
    if (number == 0) return "";
    // Source text is compared uncollated, so two texts differing in any character count as two
    // sources.
    return GetField(image.sources.at(number), source::Text);
}

TEST_F(MergeTest, EveryRecordArrivesWithItsLinksTranslated) {
    const DataSetImage before = GenerateFamilies({.people = 300, .seed = 4});
    const DataSetImage from = GenerateFamilies({.people = 400, .seed = 3});
    WriteDataSet(before, master);
    WriteDataSet(from, readFrom);
    // The READ FROM set must pass the check before the merge, so a failed check afterwards points
    // at the merge.
    ASSERT_TRUE(CheckDataSet(from).empty());
    ASSERT_EQ(Run(), MergeOutcome::Merged);

    const DataSetImage m = Master();
    EXPECT_EQ(CheckDataSet(m), std::vector<std::string>{});
    // The shifts are the MASTER's highest numbers, not its counts: rbegin() of the ordered map
    // gives the largest key, so holes in the MASTER's numbering still shift past its last record.
    const std::int32_t shiftP = before.people.rbegin()->first;
    const std::int32_t shiftM = before.marriages.rbegin()->first;

    // Whole MASTER records are compared as stored, so any rewrite of an existing person, marriage,
    // place or source fails.
    for (const auto& [n, rec] : before.people) EXPECT_EQ(m.people.at(n), rec) << n;
    for (const auto& [n, rec] : before.marriages) EXPECT_EQ(m.marriages.at(n), rec) << n;
    for (const auto& [n, rec] : before.locations) EXPECT_EQ(m.locations.at(n), rec) << n;
    for (const auto& [n, rec] : before.sources) EXPECT_EQ(m.sources.at(n), rec) << n;
    // With every MASTER record still present and the sum exact, no copied person or marriage can
    // be dropped or duplicated; places and sources are not summed because they are shared.
    EXPECT_EQ(m.people.size(), before.people.size() + from.people.size());
    EXPECT_EQ(m.marriages.size(), before.marriages.size() + from.marriages.size());

    // Both sets start with the MASTER's own names and texts and gain each one a copied record
    // uses; the set drops duplicates, so its final size is the number of distinct places or
    // sources expected.
    std::set<std::string> places, texts;
    for (const auto& [n, rec] : before.locations) places.insert(PlaceName(before, n));
    for (const auto& [n, rec] : before.sources) texts.insert(SourceText(before, n));
    // Addresses are never shared, so the expected count starts at the MASTER's and grows by one
    // per copied person with an address.
    std::size_t mails = before.mails.size();

    for (const auto& [n, old] : from.people) {
        SCOPED_TRACE("person " + std::to_string(n));
        // ASSERT_NE ends the whole test at the first missing person, so the loop never reads a
        // record that is not there.
        const auto it = m.people.find(n + shiftP);
        ASSERT_NE(it, m.people.end());
        const std::string& now = it->second;
        for (Field f : {person::Name, person::AdditionalText, person::Reference, person::Occupation,
                        person::Sex, person::ParentLinkMark1, person::ParentLinkMark2}) {
            EXPECT_EQ(GetField(now, f), GetField(old, f));
        }
        for (int i = 0; i < person::kEventCount; ++i) {
            EXPECT_EQ(GetField(now, person::EventDate(i)), GetField(old, person::EventDate(i)));
            // Places are matched by name because their numbers change when they are added or
            // shared; only non-empty names are counted, since an empty name means no link.
            const std::string name = PlaceName(from, GetNumber(old, person::EventLocation(i)));
            EXPECT_EQ(PlaceName(m, GetNumber(now, person::EventLocation(i))), name);
            if (!name.empty()) places.insert(name);
        }
        for (int i = 0; i < person::kSourceCount; ++i) {
            EXPECT_EQ(GetField(now, person::SourceDetail(i)), GetField(old, person::SourceDetail(i)));
            const std::string text = SourceText(from, GetNumber(old, person::SourceNumber(i)));
            EXPECT_EQ(SourceText(m, GetNumber(now, person::SourceNumber(i))), text);
            if (!text.empty()) texts.insert(text);
        }
        for (int i = 0; i < person::kMessageLineCount; ++i) {
            EXPECT_EQ(GetField(now, person::MessageLine(i)), GetField(old, person::MessageLine(i)));
        }
        for (int i = 0; i < person::kMarriageCount; ++i) {
            // Marriage numbers move by the marriage shift, and an empty slot (0) stays empty.
            EXPECT_EQ(GetNumber(now, person::Marriage(i)), Shifted(GetNumber(old, person::Marriage(i)), shiftM));
        }
        EXPECT_EQ(GetNumber(now, person::ParentsMarriage), Shifted(GetNumber(old, person::ParentsMarriage), shiftM));
        EXPECT_EQ(GetNumber(now, person::SecondParentsMarriage),
                  Shifted(GetNumber(old, person::SecondParentsMarriage), shiftM));
        // The new address number is not checked against a value, because addresses are renumbered
        // in the merged set; its lines are compared instead.
        if (const std::int32_t oldMail = GetNumber(old, person::MailNumber); oldMail != 0) {
            ++mails;
            const std::string& address = m.mails.at(GetNumber(now, person::MailNumber));
            for (int i = 0; i < mail::kAddressLineCount; ++i) {
                EXPECT_EQ(GetField(address, mail::AddressLine(i)), GetField(from.mails.at(oldMail), mail::AddressLine(i)));
            }
        } else {
            EXPECT_EQ(GetNumber(now, person::MailNumber), 0);
        }
    }

    for (const auto& [n, old] : from.marriages) {
        SCOPED_TRACE("marriage " + std::to_string(n));
        const auto it = m.marriages.find(n + shiftM);
        ASSERT_NE(it, m.marriages.end());
        const std::string& now = it->second;
        // Husband, wife and children move by the person shift; an unknown spouse (0) stays 0.
        EXPECT_EQ(GetNumber(now, marriage::Husband), Shifted(GetNumber(old, marriage::Husband), shiftP));
        EXPECT_EQ(GetNumber(now, marriage::Wife), Shifted(GetNumber(old, marriage::Wife), shiftP));
        for (int i = 0; i < marriage::kChildCount; ++i) {
            EXPECT_EQ(GetNumber(now, marriage::Child(i)), Shifted(GetNumber(old, marriage::Child(i)), shiftP));
        }
        for (Field f : {marriage::MarriageDate, marriage::SecondDate, marriage::Flag1, marriage::Flag2,
                        marriage::MarriageText}) {
            EXPECT_EQ(GetField(now, f), GetField(old, f));
        }
        for (int i = 0; i < marriage::kLocationCount; ++i) {
            const std::string name = PlaceName(from, GetNumber(old, marriage::Location(i)));
            EXPECT_EQ(PlaceName(m, GetNumber(now, marriage::Location(i))), name);
            if (!name.empty()) places.insert(name);
        }
        for (int i = 0; i < marriage::kSourceCount; ++i) {
            const std::string text = SourceText(from, GetNumber(old, marriage::SourceNumber(i)));
            EXPECT_EQ(SourceText(m, GetNumber(now, marriage::SourceNumber(i))), text);
            if (!text.empty()) texts.insert(text);
        }
    }

    // One place per name, one source per text, one address per copied person.
    EXPECT_EQ(m.locations.size(), places.size());
    // Sources whose texts differ at all must stay separate sources.
    EXPECT_EQ(m.sources.size(), texts.size());
    // Identical addresses still each need their own mail record.
    EXPECT_EQ(m.mails.size(), mails);
}

}  // namespace
}  // namespace sx
