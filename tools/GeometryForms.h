// The parameter dialogs of the geometry commands, as forms (see
// dialogs/DialogLauncher.h). Lengths are stored in metres and shown in
// millimetres, angles stored and shown in degrees, resolutions shown in
// voxels per millimetre. Forms that the program keeps (GeometryForms) offer
// their last accepted values again; the others are made anew each time.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <cstdint>
#include <string>

namespace tools {

// Help topics are 0x10000 plus the command that opens the dialog.
constexpr unsigned HelpTopicOfCommand(int command) {
    return 0x10000u + static_cast<unsigned>(command);
}

// ---- Add Block and Add Ellipsoid -------------------------------------------

class ShapeForm : public dialogs::Form {
public:
    enum Control {
        kCenterX = 1001,
        kCenterY,
        kCenterZ,
        kSizeX,
        kSizeY,
        kSizeZ,
        kLetter1,
        kAngle1,
        kLetter2,
        kAngle2,
        kLetter3,
        kAngle3,
        kGray,
        kLow,
        kHigh
    };
    struct Values {
        float center[3] = {0, 0, 0}; // metres
        float size[3] = {0, 0, 0};   // full extents, metres
        std::string letters[3] = {"x", "y", "z"};
        float angles[3] = {0, 0, 0}; // degrees
        std::uint8_t gray = 0, low = 0, high = 255;
    } values;

    std::string centerText[3], sizeText[3], letterText[3], angleText[3];
    std::string grayText, lowText, highText;

    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
    // The rotation as the operations take it: the first character of each
    // row's letter ('\0' for an empty one) and the angles in radians.
    void Rotation(char letters[3], float radians[3]) const;
};

class AddBlockForm : public ShapeForm {
public:
    int DialogId() const override { return 167; }
    std::string Title() const override { return "Add Block"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32831); }
};

class AddEllipsoidForm : public ShapeForm {
public:
    int DialogId() const override { return 180; }
    std::string Title() const override { return "Add Ellipsoid"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32841); }
};

// ---- Add Cylinder -----------------------------------------------------------

class AddCylinderForm : public dialogs::Form {
public:
    enum Control {
        kStartX = 1001,
        kStartY,
        kStartZ,
        kEndX,
        kEndY,
        kEndZ,
        kStartRadius,
        kEndRadius,
        kGray,
        kLow,
        kHigh
    };
    struct Values {
        float start[3] = {0, 0, 0}; // metres
        float end[3] = {0, 0, 0};
        float startRadius = 0, endRadius = 0;
        std::uint8_t gray = 0, low = 0, high = 255;
    } values;

    std::string startText[3], endText[3], startRadiusText, endRadiusText;
    std::string grayText, lowText, highText;

    int DialogId() const override { return 138; }
    std::string Title() const override { return "Add Cylinder"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32781); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
};

// ---- Copy Block -------------------------------------------------------------

class CopyBlockForm : public dialogs::Form {
public:
    enum Control {
        kUpperX = 1001,
        kUpperY,
        kUpperZ, // start corner
        kLowerX,
        kLowerY,
        kLowerZ, // end corner
        kShiftX,
        kShiftY,
        kShiftZ, // translation
    };
    struct Values {
        float start[3] = {0, 0, 0}; // metres
        float end[3] = {0, 0, 0};
        float shift[3] = {0, 0, 0};
    } values;

    std::string startText[3], endText[3], shiftText[3];

    int DialogId() const override { return 171; }
    std::string Title() const override { return "Copy Block"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32835); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
};

// ---- Replace Voxel Value ----------------------------------------------------

class ReplaceVoxelValueForm : public dialogs::Form {
public:
    enum Control { kFrom = 1001, kTo, kNew };
    struct Values {
        std::uint8_t from = 0, to = 0, value = 0;
    } values;

    std::string fromText, toText, newText;

    int DialogId() const override { return 169; }
    std::string Title() const override { return "Replace Voxel Value"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32833); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
};

// ---- Remove Isolated Debris -------------------------------------------------

class RemoveIsolatedDebrisForm : public dialogs::Form {
public:
    enum Control { kLow = 1001, kHigh, kNew, kRadius };
    struct Values {
        std::uint8_t low = 96, high = 254, value = 64;
        int radius = 8; // voxels, a multiple of 4
    } values;

    std::string lowText, highText, newText, radiusText;

    int DialogId() const override { return 177; }
    std::string Title() const override { return "Remove Isolated Debris"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32838); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
};

// ---- Dilation/Erosion Filter ------------------------------------------------

class RhombusFilterForm : public dialogs::Form {
public:
    enum Control { kLow = 1001, kHigh, kNew, kX, kY, kZ };
    struct Values {
        std::uint8_t low = 0, high = 0, value = 0;
        int x = 1, y = 1, z = 1; // active directions
    } values;

    std::string lowText, highText, newText;
    int xCheck = 1, yCheck = 1, zCheck = 1;

    int DialogId() const override { return 178; }
    std::string Title() const override { return "Dilation/Erosion Filter"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32839); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
};

// ---- Create 3D Object -------------------------------------------------------

class Create3DObjectForm : public dialogs::Form {
public:
    enum Control { kSizeX = 1001, kSizeY, kSizeZ, kVoxelsPerMm, kGray };
    struct Values {
        float size[3] = {0.01f, 0.01f, 0.01f}; // metres
        float voxelsPerMm = 10;
        std::uint8_t gray = 0;
    } values;

    std::string sizeText[3], voxelsPerMmText, grayText;

    int DialogId() const override { return 137; }
    std::string Title() const override { return "Create 3D Object"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32780); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    // Refuses sizes that give less than one voxel or more than an int
    // counts along an axis.
    dialogs::FormResult OnOk() override;
    // trunc(voxels per mm x size in mm + 0.5) per axis.
    static long long Count(float voxelsPerMm, float metres);
};

// ---- Resize 3D Object -------------------------------------------------------

class Resize3DObjectForm : public dialogs::Form {
public:
    enum Control { kSizeX = 1001, kSizeY, kSizeZ, kOffsetX, kOffsetY, kOffsetZ, kGray };
    struct Values {
        float size[3] = {0, 0, 0};   // metres; the object's size each time it opens
        float offset[3] = {0, 0, 0}; // metres
        std::uint8_t gray = 0;
    } values;
    // The object's resolutions (dots per inch), for the count check.
    float resolution[3] = {254, 254, 254};

    std::string sizeText[3], offsetText[3], grayText;

    int DialogId() const override { return 141; }
    std::string Title() const override { return "Resize Object"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32784); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
};

// ---- Resample 3D Object -----------------------------------------------------

class Resample3DObjectForm : public dialogs::Form {
public:
    enum Control { kRatioX = 1001, kRatioY, kRatioZ, kGray };
    struct Values {
        float ratio[3] = {1, 1, 1};
        std::uint8_t gray = 0; // the hidden initial gray level
    } values;
    // The object's counts, for the count check.
    long long counts[3] = {1, 1, 1};

    std::string ratioText[3], grayText;

    int DialogId() const override { return 181; }
    std::string Title() const override { return "Resample 3D Object"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32816); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
    bool IsShown(int control) const override { return control != kGray; }
};

// ---- Rotate 3D Object -------------------------------------------------------

class Rotate3DObjectForm : public dialogs::Form {
public:
    enum Control { kAxis = 1001, kPointX, kPointY, kPointZ, kAngle, kGray };
    struct Values {
        int axis = 1;               // 1 x, 2 y, 3 z
        float point[3] = {0, 0, 0}; // millimetres; the object's centre each time it opens
        float angle = 0;            // degrees
        std::uint8_t gray = 0;
    } values;

    int axisChoice = 0; // the radio button: axis - 1
    std::string pointText[3], angleText, grayText;

    int DialogId() const override { return 182; }
    std::string Title() const override { return "Rotate 3D Object"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32842); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
};

// ---- Set Resolution ---------------------------------------------------------

class ImageResolutionForm : public dialogs::Form {
public:
    enum Control { kVoxelsPerMm = 1001 };
    float voxelsPerMm = 10; // set from the object each time
    std::string voxelsPerMmText;

    int DialogId() const override { return 164; }
    std::string Title() const override { return "Object Resolution"; }
    unsigned HelpId() const override { return HelpTopicOfCommand(32812); }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
};

// ---- Export Object to PCX ---------------------------------------------------

class ExportObjectToPcxForm : public dialogs::Form {
public:
    enum Control { kBaseName = 1001, kSelect, kFirstSlice, kLastSlice, kFirstNumber };
    std::string baseName;
    unsigned firstSlice = 0, lastSlice = 0, firstNumber = 1;
    // Where the Select button's chooser starts (empty: the current folder).
    std::string initialFolder;

    std::string baseNameText, firstSliceText, lastSliceText, firstNumberText;

    int DialogId() const override { return 197; }
    std::string Title() const override { return "Export Object to PCX files"; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
    // Select: a save-file chooser puts its path into the base name.
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;
};

// ---- The dialogs the program keeps ------------------------------------------

// Constructed once while the program runs: their last accepted values are
// offered again.
struct GeometryForms {
    AddBlockForm addBlock;
    AddEllipsoidForm addEllipsoid;
    AddCylinderForm addCylinder;
    CopyBlockForm copyBlock;
    ReplaceVoxelValueForm replaceVoxelValue;
    RemoveIsolatedDebrisForm removeIsolatedDebris;
    RhombusFilterForm rhombusFilter;
    Create3DObjectForm create3DObject;
    Resize3DObjectForm resize3DObject;
    Rotate3DObjectForm rotate3DObject;
};

// The program's kept geometry dialogs.
GeometryForms& KeptGeometryForms();

} // namespace tools
