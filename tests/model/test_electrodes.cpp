/*
 * Checks the electrode and electrode pair records and the document's lists of them. Tables of
 * named fields, each with a function that turns the field into text and the text expected by
 * default, drive the record tests: a fresh record is compared with its table, a filled one is
 * copied and compared, then it is reset. The list tests are written once as typed tests and run
 * for both kinds through two structs of static functions that forward to CDornoDoc. Within a list
 * test the steps depend on the records and current index left by the steps before.
 */
#include "model/DornoDoc.h"
#include "model/Electrode.h"
#include "model/ElectrodePair.h"

#include "RecordFields.h"

#include <gtest/gtest.h>

namespace {

using records_test::Field;
using records_test::Text;
using E = CElectrode;
using P = CElectrodePair;

// The node count is followed by one x,y,z triple per node, so one string compares the count and
// the three parallel arrays at once. With a count of 0 the loop does not run and the pointers are
// not read, which gives "0:" for a record without arrays.
template <class T> std::string Footprint(const T& r) {
    std::string s = Text(r.m_nNodeCount) + ":";
    for (int i = 0; i < r.m_nNodeCount; ++i)
        s += " " + Text(r.m_pNodeX[i]) + "," + Text(r.m_pNodeY[i]) + "," + Text(r.m_pNodeZ[i]);
    return s;
}

// Counts the non-null work pointers without looking at what they point to. One slot filled by
// GiveArrays gives "1" when the others are null.
template <class T> std::string Work(const T& r) {
    int n = 0;
    for (const float* w : r.m_pWork) n += w != nullptr;
    return Text(n);
}

// Text with a count puts a space after each number, so orientation 3 with normal (0, 0, 1) becomes
// "3 0 0 1 ", trailing space included. These values are checked apart from the field tables, since
// a copy does not take them from its source.
template <class T> std::string ZNormal(const T& r) {
    return Text(r.m_nOrientation) + " " + Text(r.m_fNormal, 3);
}

// Overwrites the pointers without freeing what they held, so call it just on a record that has no
// arrays yet. The tests do not delete the arrays themselves.
template <class T> void GiveArrays(T& r) {
    r.m_nNodeCount = 2;
    r.m_pNodeX = new int[2]{1, 2};
    r.m_pNodeY = new int[2]{3, 4};
    r.m_pNodeZ = new int[2]{5, 6};
    r.m_pWork[0] = new float[4]();
    // Orientation 1 and an x normal differ from the default 3 and (0, 0, 1), so a later "3 0 0 1 "
    // shows that CopyFrom set the z normal itself.
    r.m_nOrientation = 1;
    r.m_fNormal[0] = 1.0f;
    r.m_fNormal[2] = 0.0f;
}

// The static table is built at the first call and shared through the returned reference. A field
// added to the record needs a row here and a value in Fill, or the default, copy and reset checks
// pass over it.
const std::vector<Field<E>>& ElectrodeFields() {
    static const std::vector<Field<E>> fields = {
        {"format written", [](const E& e) { return Text(e.m_nFormatWritten); }, "1"},
        {"format read", [](const E& e) { return Text(e.m_nFormatRead); }, "1"},
        {"rectangle",
         [](const E& e) {
             // Separate members are gathered in one array so that a single row covers the whole
             // rectangle.
             const float r[5] = {e.m_fX0, e.m_fY0, e.m_fZ, e.m_fX1, e.m_fY1};
             return Text(r, 5);
         },
         "0 0 0 0 0 "},
        {"reserved", [](const E& e) { return Text(e.m_nReserved); }, "0"},
        {"footprint", Footprint<E>, "0:"},
        {"work arrays", Work<E>, "0", false},
        {"flags",
         [](const E& e) { return Text(e.m_nFlags[0]) + Text(e.m_nFlags[1]) + Text(e.m_nFlags[2]); },
         "101"},
        {"name", [](const E& e) { return Text(e.m_strName); }, "''"},
        {"output file", [](const E& e) { return Text(e.m_strOutputFile); }, "''"},
        {"gain", [](const E& e) { return Text(e.m_fGain); }, "1"},
        {"data type", [](const E& e) { return Text(e.m_nDataType); }, "0"},
    };
    return fields;
}

// Each value must differ from its default in ElectrodeFields; otherwise a copy that skipped the
// field would look the same as one that took it. The two format numbers also differ from each
// other, so swapping them would show.
void Fill(E& e) {
    e.m_nFormatWritten = 4;
    e.m_nFormatRead = 5;
    e.m_fX0 = 0.001f;
    e.m_fY0 = 0.002f;
    e.m_fZ = 0.003f;
    e.m_fX1 = 0.004f;
    e.m_fY1 = 0.005f;
    e.m_nReserved = 7;
    GiveArrays(e);
    // The flags become "010", the opposite of the default "101" in each place.
    e.m_nFlags[0] = 0;
    e.m_nFlags[1] = 1;
    e.m_nFlags[2] = 0;
    e.m_strName = "Top";
    e.m_strOutputFile = "top.txt";
    e.m_fGain = 10.0f;
    e.m_nDataType = 1;
}

// The expected durations go through Text(3e-6f), so they match whatever form Text gives that
// number. The four indices are joined without spaces, so four times -1 reads "-1-1-1-1".
const std::vector<Field<P>>& PairFields() {
    static const std::vector<Field<P>> fields = {
        {"format written", [](const P& p) { return Text(p.m_nFormatWritten); }, "2"},
        {"format read", [](const P& p) { return Text(p.m_nFormatRead); }, "1"},
        {"rectangle and gap",
         [](const P& p) {
             const float r[6] = {p.m_fX0, p.m_fY0, p.m_fZ, p.m_fX1, p.m_fY1, p.m_fGap};
             return Text(r, 6);
         },
         "0 0 0 0 0 0 "},
        {"duration A", [](const P& p) { return Text(p.m_fDurationA); }, Text(3e-6f)},
        {"duration B", [](const P& p) { return Text(p.m_fDurationB); }, Text(3e-6f)},
        {"delay", [](const P& p) { return Text(p.m_fDelay); }, "0"},
        {"footprint", Footprint<P>, "0:"},
        {"indices",
         [](const P& p) {
             std::string s;
             for (int i : p.m_nIndex) s += Text(i);
             return s;
         },
         "-1-1-1-1", false},
        {"work arrays", Work<P>, "0", false},
        {"given potential",
         [](const P& p) { return Text(p.m_bGivenPotentialA) + Text(p.m_bGivenPotentialB); }, "11"},
        {"duration only",
         [](const P& p) { return Text(p.m_bDurationOnlyA) + Text(p.m_bDurationOnlyB); }, "00"},
        {"reserved int", [](const P& p) { return Text(p.m_nReserved); }, "1"},
        {"name", [](const P& p) { return Text(p.m_strName); }, "''"},
        {"function A", [](const P& p) { return Text(p.m_strTimeFunctionA); }, "'None'"},
        {"function B", [](const P& p) { return Text(p.m_strTimeFunctionB); }, "'None'"},
        {"reserved floats", [](const P& p) { return Text(p.m_fReserved, 2); }, "0 0 "},
    };
    return fields;
}

// As for the electrode, no value may equal its default: the given potential flags go from "11" to
// "00" and the duration only flags from "00" to "11".
void Fill(P& p) {
    p.m_nFormatWritten = 4;
    p.m_nFormatRead = 5;
    p.m_fX0 = 0.001f;
    p.m_fY0 = 0.002f;
    p.m_fZ = 0.003f;
    p.m_fX1 = 0.004f;
    p.m_fY1 = 0.005f;
    p.m_fGap = 0.0005f;
    p.m_fDurationA = 1e-6f;
    p.m_fDurationB = 2e-6f;
    p.m_fDelay = 5e-7f;
    GiveArrays(p);
    // The loop variable is a reference, so the 3 lands in the record; a plain int would leave the
    // default -1 in place.
    for (int& i : p.m_nIndex) i = 3;
    p.m_bGivenPotentialA = 0;
    p.m_bGivenPotentialB = 0;
    p.m_bDurationOnlyA = 1;
    p.m_bDurationOnlyB = 1;
    p.m_nReserved = 0;
    p.m_strName = "Pair";
    p.m_strTimeFunctionA = "Sine Pulse 2e6";
    p.m_strTimeFunctionB = "Tone Burst";
    p.m_fReserved[0] = 1.5f;
    p.m_fReserved[1] = 2.5f;
}

// The source is reset only after the copy has been compared, because ExpectCopied needs the filled
// values to be still there.
TEST(Electrode, DefaultsCopyAndReset) {
    E fresh;
    records_test::ExpectDefaults(fresh, ElectrodeFields());
    EXPECT_EQ(ZNormal(fresh), "3 0 0 1 ");

    E source;
    Fill(source);
    E copy;
    copy.CopyFrom(source);
    records_test::ExpectCopied(source, copy, ElectrodeFields());
    EXPECT_EQ(ZNormal(copy), "3 0 0 1 ");

    // Reset keeps the output file path and frees every array.
    source.ResetDefaults();
    EXPECT_EQ(source.m_strOutputFile, "top.txt");
    // The table expects an empty output file, so the kept path has to be cleared by hand before
    // the comparison with the defaults.
    source.m_strOutputFile.clear();
    records_test::ExpectDefaults(source, ElectrodeFields());
    EXPECT_EQ(ZNormal(source), "3 0 0 1 ");
}

TEST(ElectrodePair, DefaultsCopyAndReset) {
    P fresh;
    records_test::ExpectDefaults(fresh, PairFields());
    EXPECT_EQ(ZNormal(fresh), "3 0 0 1 ");

    P source;
    Fill(source);
    P copy;
    copy.CopyFrom(source);
    records_test::ExpectCopied(source, copy, PairFields());
    EXPECT_EQ(ZNormal(copy), "3 0 0 1 ");

    // The pair table has no output file row, so nothing needs clearing before this comparison.
    source.ResetDefaults();
    records_test::ExpectDefaults(source, PairFields());
}

// ---- Document lists -------------------------------------------------------

// One test body for both lists: the operations and messages differ only in
// their words.
struct ElectrodeOps {
    using Record = E;
    // Each function forwards to one document call, so a typed test can write Ops::Add for both
    // kinds. PairOps must offer the same names, with its own Record type.
    static int Add(CDornoDoc& d, const E& r) { return d.AddElectrode(r); }
    static int Modify(CDornoDoc& d, const E& r) { return d.ModifyElectrode(r); }
    static int Delete(CDornoDoc& d, const std::string& n) { return d.DeleteElectrode(n); }
    static int Next(CDornoDoc& d) { return d.NextElectrode(); }
    static int Previous(CDornoDoc& d) { return d.PreviousElectrode(); }
    static int Current(CDornoDoc& d, E& r) { return d.GetCurrentElectrode(r); }
    // Returned by reference, so the tests see the live count, current index and capacity after
    // each call.
    static ItemList<E>& List(CDornoDoc& d) { return d.m_Electrodes; }
    // These texts are compared in full with the document's message, so a change of wording or
    // letter case there must be made here too.
    static constexpr const char* kFull = "No more Electrode can be added!";
    static constexpr const char* kBlank = "Electrode must have a non blank name!";
    static constexpr const char* kTaken = "Electrode must have a unique name!";
    static constexpr const char* kTakenModify = "Electrode must have a unique name!";
    static constexpr const char* kNotDeleted = "No Electrode is deleted!";
    static constexpr const char* kLast = "This is the last electrode!";
    static constexpr const char* kFirst = "This is the first electrode!";
};

struct PairOps {
    using Record = P;
    static int Add(CDornoDoc& d, const P& r) { return d.AddElectrodePair(r); }
    static int Modify(CDornoDoc& d, const P& r) { return d.ModifyElectrodePair(r); }
    static int Delete(CDornoDoc& d, const std::string& n) { return d.DeleteElectrodePair(n); }
    static int Next(CDornoDoc& d) { return d.NextElectrodePair(); }
    static int Previous(CDornoDoc& d) { return d.PreviousElectrodePair(); }
    static int Current(CDornoDoc& d, P& r) { return d.GetCurrentElectrodePair(r); }
    static ItemList<P>& List(CDornoDoc& d) { return d.m_ElectrodePairs; }
    static constexpr const char* kFull = "No more Electrode Pair can be added!";
    static constexpr const char* kBlank = "Electrode Pair must have a non blank name!";
    static constexpr const char* kTaken = "Electrode Pair must have a unique name!";
    // Modify writes "pair" with a small p where Add writes "Pair", hence two constants for a taken
    // name. In ElectrodeOps the two are equal.
    static constexpr const char* kTakenModify = "Electrode pair must have a unique name!";
    static constexpr const char* kNotDeleted = "No Electrode Pair is deleted!";
    static constexpr const char* kLast = "This is the last electrode pair!";
    static constexpr const char* kFirst = "This is the first electrode pair!";
};

// The fixture depends on a template argument, so the typed tests have to reach its members through
// this->.
template <class Ops> class ElectrodeListTest : public testing::Test {
protected:
    using R = typename Ops::Record;

    int Add(const std::string& name) {
        R r;
        r.m_strName = name;
        return Ops::Add(doc, r);
    }
    // Every name is followed by a comma, the last one too: two records give "a,b," and an empty
    // list gives an empty string.
    std::string Names() {
        std::string s;
        for (int i = 0; i < Ops::List(doc).Count(); ++i) s += Ops::List(doc)[i].m_strName + ",";
        return s;
    }
    // A refusal: 0, the message, nothing changed.
    template <class F> void ExpectRefused(F op, const char* message) {
        // Names and current index are noted before the call, and the message is cleared so that an
        // older text cannot pass for the new one. The modified flag and the other fields of the
        // records are not compared.
        const std::string before = Names();
        const int current = Ops::List(doc).m_nCurrent;
        doc.m_strMessage.clear();
        EXPECT_EQ(op(), 0);
        EXPECT_EQ(doc.m_strMessage, message);
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Ops::List(doc).m_nCurrent, current);
    }

    CDornoDoc doc;
};

using ListKinds = testing::Types<ElectrodeOps, PairOps>;
// Each TYPED_TEST below runs once with ElectrodeOps and once with PairOps as its TypeParam.
TYPED_TEST_SUITE(ElectrodeListTest, ListKinds);

TYPED_TEST(ElectrodeListTest, AddChecksCapacityNamesAndMarksModified) {
    using Ops = TypeParam;
    auto& doc = this->doc;
    EXPECT_FALSE(Ops::List(doc).IsAllocated());
    ASSERT_EQ(this->Add("a"), 1); // allocates the list
    EXPECT_EQ(Ops::List(doc).m_nCapacity, 128);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(this->Add("A"), 1); // names compare case-sensitively
    // A new record becomes the current one: "A" is the second, so its index is 1.
    EXPECT_EQ(Ops::List(doc).m_nCurrent, 1);
    // The blank and the taken name are tried while there is still room; a full list would answer
    // with kFull instead.
    this->ExpectRefused([&] { return this->Add(""); }, Ops::kBlank);
    this->ExpectRefused([&] { return this->Add("a"); }, Ops::kTaken);
    // Two records are in already, so i from 2 to 127 adds 126 more and reaches 128. ASSERT_EQ ends
    // the test at the first refusal.
    for (int i = 2; i < 128; ++i) ASSERT_EQ(this->Add("e" + std::to_string(i)), 1);
    EXPECT_EQ(Ops::List(doc).Count(), 128);
    // Capacity is checked before the name.
    this->ExpectRefused([&] { return this->Add(""); }, Ops::kFull);
    // This name is neither blank nor taken, so the full list is the only ground for refusing it.
    this->ExpectRefused([&] { return this->Add("new"); }, Ops::kFull);
}

TYPED_TEST(ElectrodeListTest, ModifyReplacesTheCurrentRecord) {
    using Ops = TypeParam;
    auto& doc = this->doc;
    typename Ops::Record r;
    r.m_strName = "x";
    EXPECT_EQ(Ops::Modify(doc, r), 0); // no list: no message
    EXPECT_TRUE(doc.m_strMessage.empty());
    EXPECT_FALSE(doc.IsModified());

    this->Add("a");
    this->Add("b");
    // Both Adds set the flag. It is lowered here so that the final check shows Modify setting it.
    doc.SetModifiedFlag(false);
    ASSERT_EQ(Ops::Previous(doc), 1); // current "a"
    // Record 1 has this name while record 0 is current, so the change would make a duplicate.
    r.m_strName = "b";
    this->ExpectRefused([&] { return Ops::Modify(doc, r); }, Ops::kTakenModify);
    r.m_strName = "a"; // its own name is fine
    r.m_fX1 = 0.25f;
    ASSERT_EQ(Ops::Modify(doc, r), 1);
    EXPECT_EQ(Ops::List(doc)[0].m_fX1, 0.25f);
    EXPECT_TRUE(doc.IsModified());
}

TYPED_TEST(ElectrodeListTest, DeleteShiftsLaterRecordsDown) {
    using Ops = TypeParam;
    auto& doc = this->doc;
    // Deleting before the first Add gives the same refusal as an unknown name.
    this->ExpectRefused([&] { return Ops::Delete(doc, "a"); }, Ops::kNotDeleted);
    for (const char* n : {"a", "b", "c", "d", "e"}) this->Add(n);
    doc.SetModifiedFlag(false);
    this->ExpectRefused([&] { return Ops::Delete(doc, "C"); }, Ops::kNotDeleted);
    ASSERT_EQ(Ops::Delete(doc, "c"), 1);
    EXPECT_EQ(this->Names(), "a,b,d,e,");
    // Five adds left the current index at 4. With four records that would lie past the end, so it
    // moves to 3.
    EXPECT_EQ(Ops::List(doc).m_nCurrent, 3);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(Ops::Previous(doc), 1);
    ASSERT_EQ(Ops::Delete(doc, "a"), 1); // current 2 is still below the count
    // The index stays, not the record: in "a,b,d,e" index 2 was "d", and once "a" is gone it is
    // "e" in "b,d,e".
    EXPECT_EQ(Ops::List(doc).m_nCurrent, 2);
}

TYPED_TEST(ElectrodeListTest, DeletingTheOnlyRecordEmptiesTheList) {
    using Ops = TypeParam;
    auto& doc = this->doc;
    this->Add("only");
    ASSERT_EQ(Ops::Delete(doc, "only"), 1);
    EXPECT_EQ(Ops::List(doc).Count(), 0);
    EXPECT_EQ(Ops::List(doc).m_nCurrent, -1);
    typename Ops::Record out;
    // A leftover name shows that a failed Current clears it instead of leaving the caller's old
    // data.
    out.m_strName = "kept?";
    EXPECT_EQ(Ops::Current(doc, out), 0);
    EXPECT_EQ(out.m_strName, "");
    // The list works again after being emptied.
    ASSERT_EQ(this->Add("again"), 1);
    EXPECT_EQ(Ops::List(doc).m_nCurrent, 0);
}

TYPED_TEST(ElectrodeListTest, NavigationAndCurrentRecord) {
    using Ops = TypeParam;
    auto& doc = this->doc;
    // Without records both directions are refused with the same messages as at the ends of a
    // filled list.
    this->ExpectRefused([&] { return Ops::Next(doc); }, Ops::kLast);
    this->ExpectRefused([&] { return Ops::Previous(doc); }, Ops::kFirst);
    this->Add("a");
    this->Add("b");
    // Lowered after the Adds, so that the last check sees just the effect of moving.
    doc.SetModifiedFlag(false);
    this->ExpectRefused([&] { return Ops::Next(doc); }, Ops::kLast);
    ASSERT_EQ(Ops::Previous(doc), 1);
    this->ExpectRefused([&] { return Ops::Previous(doc); }, Ops::kFirst);
    typename Ops::Record out;
    ASSERT_EQ(Ops::Current(doc, out), 1);
    EXPECT_EQ(out.m_strName, "a");
    ASSERT_EQ(Ops::Next(doc), 1);
    ASSERT_EQ(Ops::Current(doc, out), 1);
    EXPECT_EQ(out.m_strName, "b");
    EXPECT_FALSE(doc.IsModified()); // moving is no change
}

TYPED_TEST(ElectrodeListTest, DeleteContentsFreesTheListAndTheNextUseStartsEmpty) {
    using Ops = TypeParam;
    auto& doc = this->doc;
    this->Add("a");
    this->Add("b");
    doc.DeleteContents();
    EXPECT_EQ(Ops::List(doc).Count(), 0);
    typename Ops::Record out;
    EXPECT_EQ(Ops::Current(doc, out), 0);
    // "b" was in use before DeleteContents; that it is accepted now shows that the old names no
    // longer count.
    ASSERT_EQ(this->Add("b"), 1);
    EXPECT_EQ(this->Names(), "b,");
}

// The record goes into the list through Add and comes out through GetCurrent, so the values
// checked here have survived both steps.
TEST(ElectrodePairList, CopyCarriesTimeFunctionsAndSetsTheZNormal) {
    CDornoDoc doc;
    P pair;
    Fill(pair);
    ASSERT_EQ(doc.AddElectrodePair(pair), 1);
    P out;
    ASSERT_EQ(doc.GetCurrentElectrodePair(out), 1);
    EXPECT_EQ(out.m_strTimeFunctionA, "Sine Pulse 2e6");
    EXPECT_EQ(out.m_strTimeFunctionB, "Tone Burst");
    EXPECT_EQ(out.m_fDurationA, 1e-6f);
    EXPECT_EQ(out.m_fDurationB, 2e-6f);
    EXPECT_EQ(ZNormal(out), "3 0 0 1 ");
    // Node i takes element i of each array: {1,2}, {3,4} and {5,6} give 1,3,5 and 2,4,6.
    EXPECT_EQ(Footprint(out), "2: 1,3,5 2,4,6");
}

} // namespace
