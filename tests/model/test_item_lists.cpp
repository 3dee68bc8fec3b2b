/*
 * Checks the document's named lists through boundary conditions, sources, receivers and materials:
 * adding, deleting, changing, moving and replacing the whole material array. The calls that act on
 * a list return 1 on success and 0 on refusal, and most refusals tested here also leave a text in
 * m_strMessage. Each test has its own document, but the steps within a test build on each other,
 * so their order decides the current index and the names in use.
 */
#include "model/DornoDoc.h"

#include <gtest/gtest.h>

namespace {

// Adds a boundary condition of that name.
int AddBc(CDornoDoc& d, const std::string& name) {
    CBoundaryCondition b;
    b.m_strName = name;
    return d.AddBoundaryCondition(b);
}

// Sets a receiver's name and output file.
CReceiver& Rx(CReceiver& r, const std::string& name, const std::string& file = "") {
    // Both fields are written each time, so leaving out the file argument clears the file of a
    // reused receiver.
    r.m_strName = name;
    r.m_strOutputFile = file;
    return r;
}

int AddRx(CDornoDoc& d, const std::string& name, const std::string& file = "") {
    CReceiver r;
    return d.AddReceiver(Rx(r, name, file));
}

TEST(ItemListTest, AddRefusesFullListEmptyAndDuplicateNames) {
    CDornoDoc d;
    for (int i = 0; i < 32; ++i) ASSERT_EQ(AddBc(d, "BC" + std::to_string(i)), 1);
    EXPECT_EQ(d.m_BoundaryConditions.m_nCurrent, 31);
    EXPECT_EQ(AddBc(d, "BC32"), 0);
    EXPECT_EQ(d.m_strMessage, "No more Boundary condition can be added!");
    EXPECT_EQ(d.m_BoundaryConditions.m_nCount, 32);

    struct Case {
        std::string name;
        int result;
        const char* message;
    };
    // The cases share one document and run in order: the second "Probe" is refused because the
    // first one went in.
    const Case cases[] = {
        {"", 0, "Source must have a non blank name!"},
        {"Probe", 1, ""},
        {"Probe", 0, "Source must have a unique name!"},
        {"probe", 1, ""}, // names are case-sensitive
    };
    for (const Case& c : cases) {
        // Message and flag are reset for each case, or the outcome of an earlier one could be
        // taken for this one's.
        d.m_strMessage.clear();
        d.SetModifiedFlag(false);
        CSource s;
        s.m_strName = c.name;
        EXPECT_EQ(d.AddSource(s), c.result) << c.name;
        EXPECT_EQ(d.m_strMessage, c.message) << c.name;
        EXPECT_EQ(d.IsModified(), c.result == 1) << c.name;
    }
    EXPECT_EQ(d.m_Sources.m_nCount, 2);
}

TEST(ItemListTest, DeleteShiftsItemsAndMovesCurrent) {
    CDornoDoc d;
    for (const char* n : {"a", "b", "c", "d", "e"}) AddBc(d, n);
    EXPECT_EQ(d.m_BoundaryConditions.m_nCurrent, 4);
    d.SetModifiedFlag(false);
    // Removing index 2 moves "d" to 2 and "e" to 3. Current drops from 4 to 3 and so still means
    // "e".
    ASSERT_EQ(d.DeleteBoundaryCondition("c"), 1);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.m_BoundaryConditions.m_nCount, 4);
    EXPECT_EQ(d.m_BoundaryConditions.m_nCurrent, 3);
    EXPECT_EQ(d.m_BoundaryConditions[2].m_strName, "d");
    EXPECT_EQ(d.m_BoundaryConditions[3].m_strName, "e");
    EXPECT_EQ(d.DeleteBoundaryCondition("c"), 0);
    EXPECT_EQ(d.m_strMessage, "No Boundary Condition is deleted!");

    AddRx(d, "only");
    ASSERT_EQ(d.DeleteReceiver("only"), 1);
    EXPECT_EQ(d.m_Receivers.m_nCount, 0);
    EXPECT_EQ(d.m_Receivers.m_nCurrent, -1);
    CReceiver out;
    // The old name must be gone after the failed call below.
    Rx(out, "stale");
    EXPECT_EQ(d.GetCurrentReceiver(out), 0);
    EXPECT_EQ(out.m_strName, "");
}

TEST(ItemListTest, ModifyChecksOtherNamesAndReceiverOutputFiles) {
    CDornoDoc d;
    CSource s;
    EXPECT_EQ(d.ModifySource(s), 0); // empty list: no message
    EXPECT_EQ(d.m_strMessage, "");

    AddRx(d, "R1", "r1.txt");
    AddRx(d, "R2", "r2.txt");
    // Current is R2. Keeping its own name and file is fine.
    CReceiver r;
    Rx(r, "R2", "r2.txt");
    EXPECT_EQ(d.ModifyReceiver(r), 1);
    // The file is free, but "R1" belongs to the other receiver. A refusal over the name leaves the
    // caller's file as it was.
    Rx(r, "R1", "x.txt");
    EXPECT_EQ(d.ModifyReceiver(r), 0);
    EXPECT_EQ(d.m_strMessage, "Receiver must have a unique name!");
    EXPECT_EQ(r.m_strOutputFile, "x.txt");

    // The name is the current record's own, so the refusal comes from the file, which R1 uses.
    Rx(r, "R2", "r1.txt");
    d.SetModifiedFlag(false);
    EXPECT_EQ(d.ModifyReceiver(r), 0);
    EXPECT_EQ(d.m_strMessage, "Receiver output file must have a unique file name or blank!");
    // ModifyReceiver writes to its argument: a file clash blanks the caller's file, while the
    // stored record keeps r2.txt.
    EXPECT_EQ(r.m_strOutputFile, "");
    EXPECT_EQ(d.m_Receivers[1].m_strOutputFile, "r2.txt");
    EXPECT_FALSE(d.IsModified());

    // An empty name passes Modify, and blank output files never clash.
    Rx(r, "", "");
    EXPECT_EQ(d.ModifyReceiver(r), 1);
    EXPECT_TRUE(d.IsModified());

    // Adding a receiver with a file in use is refused as well.
    d.m_strMessage.clear();
    EXPECT_EQ(AddRx(d, "R3", "r1.txt"), 0);
    EXPECT_EQ(d.m_strMessage, "Receiver output file must have a unique file name or blank!");
    EXPECT_EQ(AddRx(d, "R3"), 1);
    EXPECT_EQ(AddRx(d, "R4"), 1);
    // The refused attempt took no slot: R1 is at 0, the changed record at 1 and R3 at 2. The
    // result points into the list itself, and a name that differs in case gives null.
    EXPECT_EQ(d.FindReceiver("R3"), &d.m_Receivers[2]);
    EXPECT_EQ(d.FindReceiver("r3"), nullptr);
}

TEST(ItemListTest, NavigationStopsAtBothEnds) {
    CDornoDoc d;
    CSource s;
    s.m_strName = "one";
    d.AddSource(s);
    // A single record is both first and last, so both directions are refused.
    EXPECT_EQ(d.NextSource(), 0);
    EXPECT_EQ(d.m_strMessage, "This is the last source!");
    EXPECT_EQ(d.PreviousSource(), 0);
    EXPECT_EQ(d.m_strMessage, "This is the first source!");
    s.m_strName = "two";
    d.AddSource(s);
    EXPECT_EQ(d.PreviousSource(), 1);
    EXPECT_EQ(d.m_Sources.m_nCurrent, 0);
    CSource out;
    EXPECT_EQ(d.GetCurrentSource(out), 1);
    EXPECT_EQ(out.m_strName, "one");
    EXPECT_EQ(d.NextSource(), 1);
    // The receiver and boundary condition lists are still empty and give the same messages as at
    // an end.
    EXPECT_EQ(d.NextReceiver(), 0);
    EXPECT_EQ(d.m_strMessage, "This is the last receiver!");
    EXPECT_EQ(d.PreviousBoundaryCondition(), 0);
    EXPECT_EQ(d.m_strMessage, "This is the first boundary condition!");
}

TEST(ItemListTest, MaterialListIsHandedBackWhole) {
    CDornoDoc d;
    std::int16_t cap = 0, count = 0, cur = 0;
    d.GetMaterialCounts(cap, count, cur);
    // The capacity of 32 is reported even before the list is allocated.
    EXPECT_EQ(cap, 32);
    ASSERT_EQ(d.AllocMaterialList(), 1);
    CMaterialProperty** items = new CMaterialProperty*[40];
    // All 40 slots get an object although the count passed below is 1. The test deletes neither
    // the array nor the objects, since the list keeps what it is handed.
    for (int i = 0; i < 40; ++i) items[i] = new CMaterialProperty();
    items[0]->m_strName = "Bone";
    d.SetModifiedFlag(false);
    ASSERT_EQ(d.SetMaterialList(items, 40, 1, 0), 1);
    EXPECT_TRUE(d.IsModified());
    d.GetMaterialCounts(cap, count, cur);
    EXPECT_EQ(cap, 40);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(d.m_Materials[0].m_strName, "Bone");
    d.m_pCourantS[39] = 1.0f; // the Courant arrays follow the capacity
    // Handing back the list's own array keeps it.
    ASSERT_EQ(d.SetMaterialList(d.m_Materials.m_pItems, 40, 1, 0), 1);
    // Old and new array are the same here, so freeing the old one first would have destroyed the
    // items. Reading the name checks that they are still there.
    EXPECT_EQ(d.m_Materials[0].m_strName, "Bone");
}

} // namespace
