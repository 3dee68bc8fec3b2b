/*
 * Carries out the geometry menu commands on the active document. A typical handler asks a rule
 * whether the command may run, opens a form, passes the accepted values to a document method and
 * redraws the current slice. Forms reached through c.forms keep their values for the next call,
 * while locally built ones start afresh. The document's m_strMessage carries failure reasons, so
 * handlers that report one through it clear it around the operation.
 */
#include "tools/GeometryCommands.h"

#include "model/BusyScope.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <vector>

using dialogs::ButtonOk;

namespace tools {

namespace {

// Opens a form; true on OK.
bool Accepted(const GeometryCommand& c, dialogs::Form& form) {
    return c.launcher.Run(form) == ButtonOk;
}

// A failed operation's text, with its reason when it left one.
void ReportFailure(CDornoDoc& doc, const std::string& text) {
    // The reason is copied before reporting and the field cleared afterwards, so that the next
    // failure does not show it again.
    const std::string reason = doc.m_strMessage;
    doc.ReportMessage(reason.empty() ? text : text + "\n\n" + reason, platform::MsgIconExclamation);
    doc.m_strMessage.clear();
}

// A WID file chooser in the object folder (the working folder stays).
bool ChooseWid(const GeometryCommand& c, bool save, std::string& path) {
    // Saving asks before overwriting, loading demands an existing file. On cancel the caller's
    // path stays as it was.
    platform::FileDialogRequest request;
    request.save = save;
    request.defaultExt = "wid";
    request.filter = "WID Files (*.wid)|*.wid|All Files (*.*)|*.*||";
    request.initialFolder = c.objectDir;
    request.overwritePrompt = save;
    request.mustExist = !save;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return false;
    path = chosen[0];
    return true;
}

} // namespace

// A yes goes through the ordinary save command, so its rule check and file chooser apply here too.
void OfferToSaveNewObject(const GeometryCommand& c) {
    if (c.doc.ReportMessage(SaveNewObjectPrompt(),
                            platform::MsgYesNo | platform::MsgIconQuestion) == platform::AnswerYes)
        OnSaveGeometry(c);
}

void RefreshSlice(CDornoDoc& doc) {
    doc.ShowCurrentSlice();
}

// ---- Shapes ---------------------------------------------------------------------

namespace {

// Shared by shapes given by centre, size and rotation, whose document methods take the same
// arguments; the method comes in as a member pointer. The rule is tested first, so a refused
// command never opens the form.
template <class Paint> void AddShape(const GeometryCommand& c, ShapeForm& form, Paint paint) {
    if (!CommonRule(c.doc, c.playback) || !Accepted(c, form)) return;
    char letters[3];
    float radians[3];
    form.Rotation(letters, radians);
    const ShapeForm::Values& v = form.values;
    (c.doc.*paint)(v.center[0], v.center[1], v.center[2], v.size[0], v.size[1], v.size[2], letters,
                   radians, v.gray, v.low, v.high);
    RefreshSlice(c.doc);
}

} // namespace

void OnAddBlock(const GeometryCommand& c) {
    AddShape(c, c.forms.addBlock, &CDornoDoc::AddBlock);
}

void OnAddEllipsoid(const GeometryCommand& c) {
    AddShape(c, c.forms.addEllipsoid, &CDornoDoc::AddEllipsoid);
}

// Kept apart from AddShape because a cylinder is given by two end points with a radius each, and
// no rotation.
void OnAddCylinder(const GeometryCommand& c) {
    AddCylinderForm& form = c.forms.addCylinder;
    if (!CommonRule(c.doc, c.playback) || !Accepted(c, form)) return;
    const AddCylinderForm::Values& v = form.values;
    c.doc.AddCylinder(v.start[0], v.start[1], v.start[2], v.startRadius, v.end[0], v.end[1],
                      v.end[2], v.endRadius, v.gray, v.low, v.high);
    RefreshSlice(c.doc);
}

// ---- Edits ------------------------------------------------------------------------

void OnCopyBlock(const GeometryCommand& c) {
    CopyBlockForm& form = c.forms.copyBlock;
    if (!CommonRule(c.doc, c.playback) || !Accepted(c, form)) return;
    const CopyBlockForm::Values& v = form.values;
    c.doc.CopyBlock(v.start[0], v.start[1], v.start[2], v.end[0], v.end[1], v.end[2], v.shift[0],
                    v.shift[1], v.shift[2]);
    RefreshSlice(c.doc);
}

void OnReplaceVoxelValue(const GeometryCommand& c) {
    ReplaceVoxelValueForm& form = c.forms.replaceVoxelValue;
    if (!CommonRule(c.doc, c.playback) || !Accepted(c, form)) return;
    ReplaceVoxelValueForm::Values& v = form.values;
    // v refers to the kept form, so the correction lasts. From 50 and to 20 are passed on as 50
    // and 50.
    if (v.to < v.from) v.to = v.from; // the dialog offers it so next time
    c.doc.ReplaceVoxelValue(v.from, v.to, v.value);
    RefreshSlice(c.doc);
}

void OnReverseZ(const GeometryCommand& c) {
    if (!CommonRule(c.doc, c.playback)) return;
    c.doc.ReverseZ();
    RefreshSlice(c.doc);
}

void OnRemoveIsolatedDebris(const GeometryCommand& c) {
    RemoveIsolatedDebrisForm& form = c.forms.removeIsolatedDebris;
    if (!CommonRule(c.doc, c.playback) || !Accepted(c, form)) return;
    const RemoveIsolatedDebrisForm::Values& v = form.values;
    CDornoDoc& doc = c.doc;
    // One scope spans the whole series of passes and the redraw, and ends when the handler
    // returns.
    BusyScope busy(doc.m_bBusy);
    // Radii 4, 8, ... up to the dialog's; from half the smallest size on no
    // radius finds a centre, nor does any larger one.
    const long long smallest = std::min({doc.m_nx, doc.m_ny, doc.m_nz});
    // With a dialog radius of 20 and a smallest size of 30 the passes use 4, 8 and 12, as 2 * 16
    // is no longer below 30. Only the first pass gets 1 as its first argument. A radius below 4
    // runs no pass.
    for (long long r = 4; r <= v.radius && 2 * r < smallest; r += 4)
        doc.RemoveIsolatedDebris(r == 4 ? 1 : 0, v.low, v.high, v.value, static_cast<int>(r));
    RefreshSlice(doc);
}

void OnDilationErosion(const GeometryCommand& c) {
    RhombusFilterForm& form = c.forms.rhombusFilter;
    if (!CommonRule(c.doc, c.playback) || !Accepted(c, form)) return;
    RhombusFilterForm::Values& v = form.values;
    if (v.high < v.low) v.high = v.low; // the dialog offers it so next time
    c.doc.DilationErosion(v.low, v.high, v.value, v.x, v.y, v.z);
    RefreshSlice(c.doc);
}

void OnUndo(const GeometryCommand& c) {
    if (!UndoRule(c.doc, c.playback)) return;
    // Restoring marks the copy as used, so a second undo in a row changes nothing until an edit
    // has saved a new copy.
    c.doc.RestoreUndo();
    RefreshSlice(c.doc);
}

// ---- Creation, size, rotation, resolution -------------------------------------

void OnCreate3DObject(const GeometryCommand& c) {
    Create3DObjectForm& form = c.forms.create3DObject;
    if (!ReplaceRule(c.doc, c.playback) || !Accepted(c, form)) return;
    const Create3DObjectForm::Values& v = form.values;
    long long n[3];
    for (int k = 0; k < 3; ++k) n[k] = Create3DObjectForm::Count(v.voxelsPerMm, v.size[k]);
    // 10 voxels per millimetre become 254 per inch, the unit in which the document keeps its
    // resolutions.
    const float dpi = v.voxelsPerMm * 25.4f;
    c.doc.m_strMessage.clear();
    if (!c.doc.CreateObject3D(static_cast<int>(n[0]), static_cast<int>(n[1]),
                              static_cast<int>(n[2]), dpi, dpi, dpi, v.gray)) {
        ReportFailure(c.doc, "Failed to create an object");
        return;
    }
    OfferToSaveNewObject(c);
}

void OnResize3DObject(const GeometryCommand& c) {
    CDornoDoc& doc = c.doc;
    Resize3DObjectForm& form = c.forms.resize3DObject;
    if (!CommonRule(doc, c.playback)) return;
    const int n[3] = {doc.m_nx, doc.m_ny, doc.m_nz};
    const float res[3] = {doc.m_fResX, doc.m_fResY, doc.m_fResZ};
    for (int k = 0; k < 3; ++k) {
        // Shows the present size in metres on each opening: 1000 voxels at 254 per inch give 0.1.
        // The offsets and the gray value stay as last entered.
        form.values.size[k] = static_cast<float>(n[k] * 0.0254 / res[k]);
        form.resolution[k] = res[k];
    }
    if (!Accepted(c, form)) return;
    const Resize3DObjectForm::Values& v = form.values;
    doc.m_strMessage.clear();
    // A failure is reported, and the slice is redrawn in either case.
    if (!doc.ResizeObject(v.size[0], v.size[1], v.size[2], v.offset[0], v.offset[1], v.offset[2],
                          v.gray))
        ReportFailure(doc, "Failed to resize the 3D object.");
    RefreshSlice(doc);
}

void OnResample3DObject(const GeometryCommand& c) {
    CDornoDoc& doc = c.doc;
    if (!CommonRule(doc, c.playback)) return;
    // A local form, so the ratios of an earlier resampling are not offered again; the counts tell
    // it the present size.
    Resample3DObjectForm form;
    form.counts[0] = doc.m_nx;
    form.counts[1] = doc.m_ny;
    form.counts[2] = doc.m_nz;
    if (!Accepted(c, form)) return;
    const Resample3DObjectForm::Values& v = form.values;
    doc.m_strMessage.clear();
    if (!doc.ResampleObject(v.ratio[0], v.ratio[1], v.ratio[2], v.gray))
        ReportFailure(doc, "Failed to resize the 3D object.");
    RefreshSlice(doc);
}

void OnRotate3DObject(const GeometryCommand& c) {
    CDornoDoc& doc = c.doc;
    Rotate3DObjectForm& form = c.forms.rotate3DObject;
    if (!CommonRule(doc, c.playback)) return;
    // The point starts at the object's centre, in millimetres.
    const int n[3] = {doc.m_nx, doc.m_ny, doc.m_nz};
    const float res[3] = {doc.m_fResX, doc.m_fResY, doc.m_fResZ};
    // 200 voxels at 254 per inch span 20 mm, so the point starts at 10. This replaces a point
    // entered earlier, while angle, axis and gray value are kept.
    for (int k = 0; k < 3; ++k) form.values.point[k] = static_cast<float>(n[k] * 25.4 / res[k] / 2);
    if (!Accepted(c, form)) return;
    const Rotate3DObjectForm::Values& v = form.values;
    doc.m_strMessage.clear();
    // The form works in millimetres, RotateObject is given metres: 10 becomes 0.01.
    if (!doc.RotateObject(static_cast<float>(v.point[0] / 1000.0),
                          static_cast<float>(v.point[1] / 1000.0),
                          static_cast<float>(v.point[2] / 1000.0), v.angle, v.axis, v.gray))
        ReportFailure(doc, "Failed to rotate the 3D object.");
    RefreshSlice(doc);
}

void OnSetResolution(const GeometryCommand& c) {
    CDornoDoc& doc = c.doc;
    if (!CommonRule(doc, c.playback)) return;
    // Runs before the form opens, so the display is refreshed even when the dialog is then
    // cancelled.
    doc.m_strDisplayKind = "";
    doc.UpdateDib();
    doc.UpdateAllViews(nullptr, 'a');
    ImageResolutionForm form;
    // The form shows the x resolution only, and the accepted value goes to all three axes,
    // replacing y and z resolutions that differed.
    form.voxelsPerMm = static_cast<float>(doc.m_fResX / 25.4);
    if (!Accepted(c, form)) return;
    const float dpi = static_cast<float>(form.voxelsPerMm * 25.4);
    doc.SetResolution(dpi, dpi, dpi);
    doc.ReportMessage("Please use 'Save Geometry' to save the geometry.",
                      platform::MsgIconInformation);
    RefreshSlice(doc);
}

// ---- Geometry files -------------------------------------------------------------

void OnSaveGeometry(const GeometryCommand& c) {
    if (!SaveRule(c.doc, c.playback)) return;
    std::string path;
    // A failed save has reported itself.
    if (ChooseWid(c, true, path)) c.doc.SaveObjectAs(path);
}

void OnLoadGeometry(const GeometryCommand& c) {
    CDornoDoc& doc = c.doc;
    if (!ReplaceRule(doc, c.playback)) return;
    std::string path;
    if (!ChooseWid(c, false, path)) return;
    // Cleared first, so that the text shown on failure cannot be left over from an earlier
    // command.
    doc.m_strMessage.clear();
    if (!doc.LoadGeometry(path)) {
        doc.ReportMessage(doc.m_strMessage, platform::MsgIconExclamation);
        doc.m_strMessage.clear();
    }
}

void OnExportGeometry(const GeometryCommand& c) {
    CDornoDoc& doc = c.doc;
    if (!SaveRule(doc, c.playback)) return;
    // Built here rather than by ChooseWid, since the type differs and no initial folder is set.
    platform::FileDialogRequest request;
    request.save = true;
    request.defaultExt = "xdr";
    request.filter = "XDR Files (*.xdr)|*.xdr|All Files (*.*)|*.*||";
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return;
    if (!doc.ExportGeometry(chosen[0])) {
        doc.ReportMessage(doc.m_strMessage, platform::MsgIconInformation);
        doc.m_strMessage.clear();
    }
}

void OnExportObjectToPcx(const GeometryCommand& c) {
    CDornoDoc& doc = c.doc;
    // The series reads the object: not while an operation changes it.
    if (doc.m_bBusy) return;
    // Must come before the form is filled: with m_nz = 0 the last slice below would wrap to the
    // largest unsigned value.
    if (doc.IsObjectEmpty()) {
        doc.ReportMessage("There is no 3D object.", platform::MsgIconExclamation);
        return;
    }
    ExportObjectToPcxForm form;
    // Slices count from 0, so an object of 100 slices offers 99 as its last.
    form.lastSlice = static_cast<unsigned>(doc.m_nz - 1);
    form.initialFolder = c.pcxDir;
    if (!Accepted(c, form)) return;
    doc.ExportObjectToPcx(form.baseName, form.firstSlice, form.lastSlice, form.firstNumber);
    RefreshSlice(doc);
}

} // namespace tools
