/*
 * Carries each command's parameters between stored values and the texts of its dialog. BindFields
 * ties control ids to the form's text members, OnInit fills those texts from the stored values,
 * and OnOk parses them back. Forms with a Values struct do the last step through Store, which
 * replaces the stored values as a whole or not at all; the resolution and PCX forms follow the
 * same rule with local variables. Forms that size an object also turn the input into voxel counts
 * and refuse it when a count falls outside the range of an int.
 */
#include "tools/GeometryForms.h"

#include "platform/Ui.h"
#include "tools/VoxelGeometry.h"

#include <climits>
#include <vector>

using dialogs::FieldReader;
using dialogs::FieldTable;
using dialogs::FormatInteger;
using dialogs::FormatNumber;
using dialogs::FormResult;

namespace tools {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A length in metres as millimetres, and back.
std::string Millimetres(float metres) {
    // The product is taken in double and then narrowed to float, which drops the noise of the
    // stored value: 0.01f times 1000.0 is about 9.9999998, and the nearest float is 10.
    return FormatNumber(static_cast<float>(metres * 1000.0));
}

float Metres(float millimetres) {
    return static_cast<float>(millimetres / 1000.0);
}

std::string ByteText(std::uint8_t value) {
    return FormatInteger(value);
}

// Three lengths shown in millimetres.
void ShowLengths(const float metres[3], std::string text[3]) {
    for (int k = 0; k < 3; ++k) text[k] = Millimetres(metres[k]);
}

// Three lengths typed in millimetres (any number a float holds), into metres.
void ReadLengths(FieldReader& reader, int firstControl, const std::string text[3],
                 float metres[3]) {
    for (int k = 0; k < 3; ++k) {
        float mm = 0;
        // A refused text leaves this element unchanged; the reader remembers the refusal, and
        // Store then drops the whole candidate.
        if (reader.Number(firstControl + k, text[k], mm)) metres[k] = Metres(mm);
    }
}

// The limits are in millimetres, the unit the user types, and are applied before the conversion.
// With a high of 1e11, the largest length stored is 1e8 metres.
void ReadLengths(FieldReader& reader, int firstControl, const std::string text[3], double low,
                 double high, float metres[3]) {
    for (int k = 0; k < 3; ++k) {
        float mm = 0;
        if (reader.Number(firstControl + k, text[k], low, high, mm)) metres[k] = Metres(mm);
    }
}

// Relies on the X, Y and Z controls having consecutive ids in the form's enum, as ReadLengths
// does. Inserting an id between them would attach the texts to the wrong controls.
void BindThree(FieldTable& table, int firstControl, std::string text[3]) {
    for (int k = 0; k < 3; ++k) table.Text(firstControl + k, text[k]);
}

// A new object must have 1 to INT_MAX voxels along each axis.
bool CheckCount(FieldReader& reader, int control, long long count) {
    // The count arrives as a long long so that a value such as 3000000000 can be compared before
    // anything narrows it to int. The forms ignore the returned bool and depend on the reader's
    // ok() turning false after Refuse.
    if (count >= 1 && count <= INT_MAX) return true;
    return reader.Refuse(control,
                         "Please enter a size between 1 and 2147483647 voxels along each axis.");
}

// The apply step of a form: reads its texts into a copy of the stored
// values and stores them only when every field was accepted.
template <class Values, class Read> FormResult Store(Values& values, Read read) {
    // Reading goes into a copy because fields are accepted one at a time. If the centre of a block
    // is valid but its gray level is refused, the stored centre must stay as it was, or the next
    // opening would offer a mix of old and new values. The texts are not touched here.
    Values candidate = values;
    FieldReader reader;
    read(reader, candidate);
    if (!reader.ok()) return reader.result();
    values = candidate;
    return FormResult::Accept();
}

} // namespace

// ---- Add Block and Add Ellipsoid -------------------------------------------

void ShapeForm::BindFields(FieldTable& table) {
    BindThree(table, kCenterX, centerText);
    BindThree(table, kSizeX, sizeText);
    for (int k = 0; k < 3; ++k) {
        // Letter and angle controls alternate in the enum, hence the step of two: the letters are
        // 1007, 1009 and 1011, the angles 1008, 1010 and 1012. OnOk uses the same arithmetic, so
        // both must change together.
        table.Text(kLetter1 + 2 * k, letterText[k]);
        table.Text(kAngle1 + 2 * k, angleText[k]);
    }
    table.Text(kGray, grayText);
    table.Text(kLow, lowText);
    table.Text(kHigh, highText);
}

void ShapeForm::OnInit() {
    ShowLengths(values.center, centerText);
    ShowLengths(values.size, sizeText);
    for (int k = 0; k < 3; ++k) {
        letterText[k] = values.letters[k];
        angleText[k] = FormatNumber(values.angles[k]);
    }
    grayText = ByteText(values.gray);
    lowText = ByteText(values.low);
    highText = ByteText(values.high);
}

FormResult ShapeForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        ReadLengths(r, kCenterX, centerText, v.center);
        ReadLengths(r, kSizeX, sizeText, v.size);
        for (int k = 0; k < 3; ++k) {
            r.Text(kLetter1 + 2 * k, letterText[k], 1, v.letters[k]);
            r.Number(kAngle1 + 2 * k, angleText[k], -360, 360, v.angles[k]);
        }
        r.Byte(kGray, grayText, v.gray);
        r.Byte(kLow, lowText, v.low);
        r.Byte(kHigh, highText, v.high);
    });
}

// Works from the stored values, not from the texts, so it reflects the last accepted OK. Until one
// has been accepted it gives x, y, z with zero angles.
void ShapeForm::Rotation(char letters[3], float radians[3]) const {
    for (int k = 0; k < 3; ++k) {
        letters[k] = values.letters[k].empty() ? '\0' : values.letters[k][0];
        // Computed in double and narrowed once at the end; 90 degrees becomes about 1.5708.
        radians[k] = static_cast<float>(values.angles[k] * kPi / 180.0);
    }
}

// ---- Add Cylinder -----------------------------------------------------------

void AddCylinderForm::BindFields(FieldTable& table) {
    BindThree(table, kStartX, startText);
    BindThree(table, kEndX, endText);
    table.Text(kStartRadius, startRadiusText);
    table.Text(kEndRadius, endRadiusText);
    table.Text(kGray, grayText);
    table.Text(kLow, lowText);
    table.Text(kHigh, highText);
}

void AddCylinderForm::OnInit() {
    ShowLengths(values.start, startText);
    ShowLengths(values.end, endText);
    startRadiusText = Millimetres(values.startRadius);
    endRadiusText = Millimetres(values.endRadius);
    grayText = ByteText(values.gray);
    lowText = ByteText(values.low);
    highText = ByteText(values.high);
}

FormResult AddCylinderForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        ReadLengths(r, kStartX, startText, v.start);
        ReadLengths(r, kEndX, endText, v.end);
        // The radii are read into locals because they are typed in millimetres; reading straight
        // into the candidate would store them a thousand times too large. Zero is accepted, a
        // negative radius is not.
        float r1 = 0, r2 = 0;
        if (r.Number(kStartRadius, startRadiusText, 0, 1e11, r1)) v.startRadius = Metres(r1);
        if (r.Number(kEndRadius, endRadiusText, 0, 1e11, r2)) v.endRadius = Metres(r2);
        r.Byte(kGray, grayText, v.gray);
        r.Byte(kLow, lowText, v.low);
        r.Byte(kHigh, highText, v.high);
    });
}

// ---- Copy Block -------------------------------------------------------------

void CopyBlockForm::BindFields(FieldTable& table) {
    BindThree(table, kUpperX, startText);
    BindThree(table, kLowerX, endText);
    BindThree(table, kShiftX, shiftText);
}

void CopyBlockForm::OnInit() {
    ShowLengths(values.start, startText);
    ShowLengths(values.end, endText);
    ShowLengths(values.shift, shiftText);
}

FormResult CopyBlockForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        ReadLengths(r, kUpperX, startText, v.start);
        ReadLengths(r, kLowerX, endText, v.end);
        // Uses the overload without limits, so negative shifts are accepted and blocks can be
        // copied in either direction along an axis.
        ReadLengths(r, kShiftX, shiftText, v.shift);
    });
}

// ---- Replace Voxel Value ----------------------------------------------------

void ReplaceVoxelValueForm::BindFields(FieldTable& table) {
    table.Text(kFrom, fromText);
    table.Text(kTo, toText);
    table.Text(kNew, newText);
}

void ReplaceVoxelValueForm::OnInit() {
    fromText = ByteText(values.from);
    toText = ByteText(values.to);
    newText = ByteText(values.value);
}

FormResult ReplaceVoxelValueForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        r.Byte(kFrom, fromText, v.from);
        r.Byte(kTo, toText, v.to);
        r.Byte(kNew, newText, v.value);
    });
}

// ---- Remove Isolated Debris -------------------------------------------------

void RemoveIsolatedDebrisForm::BindFields(FieldTable& table) {
    table.Text(kLow, lowText);
    table.Text(kHigh, highText);
    table.Text(kNew, newText);
    table.Text(kRadius, radiusText);
}

void RemoveIsolatedDebrisForm::OnInit() {
    lowText = ByteText(values.low);
    highText = ByteText(values.high);
    newText = ByteText(values.value);
    radiusText = FormatInteger(values.radius);
}

FormResult RemoveIsolatedDebrisForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        r.Byte(kLow, lowText, v.low);
        r.Byte(kHigh, highText, v.high);
        r.Byte(kNew, newText, v.value);
        // The only limits applied here are those of an int.
        r.Integer(kRadius, radiusText, INT_MIN, INT_MAX, v.radius);
    });
}

// ---- Dilation/Erosion Filter ------------------------------------------------

void RhombusFilterForm::BindFields(FieldTable& table) {
    table.Text(kLow, lowText);
    table.Text(kHigh, highText);
    table.Text(kNew, newText);
    table.Check(kX, xCheck);
    table.Check(kY, yCheck);
    table.Check(kZ, zCheck);
}

void RhombusFilterForm::OnInit() {
    lowText = ByteText(values.low);
    highText = ByteText(values.high);
    newText = ByteText(values.value);
    xCheck = values.x;
    yCheck = values.y;
    zCheck = values.z;
}

FormResult RhombusFilterForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        r.Byte(kLow, lowText, v.low);
        r.Byte(kHigh, highText, v.high);
        r.Byte(kNew, newText, v.value);
        // Reduces any nonzero check state to 1, so the stored direction flags are exactly 0 or 1.
        v.x = xCheck ? 1 : 0;
        v.y = yCheck ? 1 : 0;
        v.z = zCheck ? 1 : 0;
    });
}

// ---- Create 3D Object -------------------------------------------------------

long long Create3DObjectForm::Count(float voxelsPerMm, float metres) {
    // Metres times 1000 gives millimetres. The defaults, 10 voxels per mm and 0.01 m, come to just
    // under 100, and rounding makes that 100 where plain truncation would give 99.
    return RoundCount(static_cast<double>(voxelsPerMm) * metres * 1000.0);
}

void Create3DObjectForm::BindFields(FieldTable& table) {
    BindThree(table, kSizeX, sizeText);
    table.Text(kVoxelsPerMm, voxelsPerMmText);
    table.Text(kGray, grayText);
}

void Create3DObjectForm::OnInit() {
    ShowLengths(values.size, sizeText);
    voxelsPerMmText = FormatNumber(values.voxelsPerMm);
    grayText = ByteText(values.gray);
}

FormResult Create3DObjectForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        ReadLengths(r, kSizeX, sizeText, v.size);
        r.Positive(kVoxelsPerMm, voxelsPerMmText, 1e20, v.voxelsPerMm);
        r.Byte(kGray, grayText, v.gray);
        // Must follow the reads above, since it combines the new size with the new resolution. The
        // ok() test skips it when a field was refused, because the candidate would then still hold
        // an old value, and it also stops at the first axis that fails.
        for (int k = 0; k < 3 && r.ok(); ++k)
            CheckCount(r, kSizeX + k, Count(v.voxelsPerMm, v.size[k]));
    });
}

// ---- Resize 3D Object -------------------------------------------------------

void Resize3DObjectForm::BindFields(FieldTable& table) {
    BindThree(table, kSizeX, sizeText);
    BindThree(table, kOffsetX, offsetText);
    table.Text(kGray, grayText);
}

void Resize3DObjectForm::OnInit() {
    ShowLengths(values.size, sizeText);
    ShowLengths(values.offset, offsetText);
    grayText = ByteText(values.gray);
}

FormResult Resize3DObjectForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        // Zero passes this range but is refused below, where it gives a count of 0.
        ReadLengths(r, kSizeX, sizeText, 0, 1e11, v.size);
        ReadLengths(r, kOffsetX, offsetText, -1e11, 1e11, v.offset);
        r.Byte(kGray, grayText, v.gray);
        // Dots per inch times metres over 0.0254 gives voxels: 0.01 m at 254 dpi is 100. The
        // resolution is not part of the typed values, so whoever opens the form must set it from
        // the object first.
        for (int k = 0; k < 3 && r.ok(); ++k)
            CheckCount(r, kSizeX + k,
                       RoundCount(static_cast<double>(v.size[k]) * resolution[k] / 0.0254));
    });
}

// ---- Resample 3D Object -----------------------------------------------------

void Resample3DObjectForm::BindFields(FieldTable& table) {
    BindThree(table, kRatioX, ratioText);
    table.Text(kGray, grayText);
}

void Resample3DObjectForm::OnInit() {
    for (int k = 0; k < 3; ++k) ratioText[k] = FormatNumber(values.ratio[k]);
    grayText = ByteText(values.gray);
}

FormResult Resample3DObjectForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        for (int k = 0; k < 3; ++k) r.Positive(kRatioX + k, ratioText[k], 1e20, v.ratio[k]);
        // This control is not shown, yet its text is still read; it holds what OnInit wrote there.
        r.Byte(kGray, grayText, v.gray);
        // The new count is the object's count times the ratio: 100 voxels at 0.5 give 50, while at
        // 0.004 they give 0.4, which rounds to 0 and is refused. The counts must be set before the
        // dialog opens.
        for (int k = 0; k < 3 && r.ok(); ++k)
            CheckCount(r, kRatioX + k, RoundCount(static_cast<double>(counts[k]) * v.ratio[k]));
    });
}

// ---- Rotate 3D Object -------------------------------------------------------

void Rotate3DObjectForm::BindFields(FieldTable& table) {
    table.Choice(kAxis, axisChoice);
    BindThree(table, kPointX, pointText);
    table.Text(kAngle, angleText);
    table.Text(kGray, grayText);
}

void Rotate3DObjectForm::OnInit() {
    // Repairs the stored axis itself, so that the radio index below stays within 0 to 2.
    if (values.axis < 1 || values.axis > 3) values.axis = 1;
    axisChoice = values.axis - 1;
    // The point is already kept in millimetres, so it is formatted without the conversion used for
    // lengths in other forms.
    for (int k = 0; k < 3; ++k) pointText[k] = FormatNumber(values.point[k]);
    angleText = FormatNumber(values.angle);
    grayText = ByteText(values.gray);
}

FormResult Rotate3DObjectForm::OnOk() {
    return Store(values, [&](FieldReader& r, Values& v) {
        for (int k = 0; k < 3; ++k) r.Number(kPointX + k, pointText[k], v.point[k]);
        r.Number(kAngle, angleText, -360, 360, v.angle);
        r.Byte(kGray, grayText, v.gray);
        // Turns the radio index back into an axis, 2 becoming 3 for z; an index outside the three
        // buttons falls back to x.
        v.axis = axisChoice >= 0 && axisChoice <= 2 ? axisChoice + 1 : 1;
    });
}

// ---- Set Resolution ---------------------------------------------------------

void ImageResolutionForm::BindFields(FieldTable& table) {
    table.Text(kVoxelsPerMm, voxelsPerMmText);
}

void ImageResolutionForm::OnInit() {
    voxelsPerMmText = FormatNumber(voxelsPerMm);
}

FormResult ImageResolutionForm::OnOk() {
    FieldReader r;
    float value = 0;
    // The resolution in dots per inch must stay a positive float too.
    if (!r.Positive(kVoxelsPerMm, voxelsPerMmText, 1e20, value)) return r.result();
    // Reached only with an accepted number, so a refused entry keeps the previous resolution.
    voxelsPerMm = value;
    return FormResult::Accept();
}

// ---- Export Object to PCX ---------------------------------------------------

void ExportObjectToPcxForm::BindFields(FieldTable& table) {
    table.Text(kBaseName, baseNameText);
    table.Text(kFirstSlice, firstSliceText);
    table.Text(kLastSlice, lastSliceText);
    table.Text(kFirstNumber, firstNumberText);
}

void ExportObjectToPcxForm::OnInit() {
    baseNameText = baseName;
    firstSliceText = FormatInteger(firstSlice);
    lastSliceText = FormatInteger(lastSlice);
    firstNumberText = FormatInteger(firstNumber);
}

FormResult ExportObjectToPcxForm::OnOk() {
    FieldReader r;
    // The numbers wait in locals until all three are accepted; only then do they and the base name
    // replace the stored ones together.
    unsigned first = 0, last = 0, number = 0;
    r.Integer(kFirstSlice, firstSliceText, 0, UINT_MAX, first);
    r.Integer(kLastSlice, lastSliceText, 0, UINT_MAX, last);
    r.Integer(kFirstNumber, firstNumberText, 0, UINT_MAX, number);
    if (!r.ok()) return r.result();
    baseName = baseNameText;
    firstSlice = first;
    lastSlice = last;
    firstNumber = number;
    return FormResult::Accept();
}

FormResult ExportObjectToPcxForm::OnButton(int control, dialogs::DialogLauncher&) {
    if (control != kSelect) return FormResult::Accept();
    platform::FileDialogRequest request;
    request.save = true;
    request.defaultExt = "pcx";
    request.filter = "PCX Files (*.pcx)|*.pcx|All Files (*.*)|*.*||";
    request.initialFolder = initialFolder;
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    // Changes only the text shown in the dialog. The stored base name follows when OnOk accepts
    // the form, and cancelling the chooser leaves the typed name alone.
    if (platform::Ui().ChooseFile(request, chosen) && !chosen.empty()) baseNameText = chosen[0];
    return FormResult::Accept();
}

// ---- The dialogs the program keeps ------------------------------------------

GeometryForms& KeptGeometryForms() {
    // Built on the first call and kept until the program ends. Every caller gets the same forms,
    // so a value changed through this reference is seen by the next command that uses them.
    static GeometryForms forms;
    return forms;
}

} // namespace tools
