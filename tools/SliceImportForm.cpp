/*
 * Runs the dialog that gathers the file name, image layout and intensity window for loading image
 * slices. Each text setting exists twice, as typed text and as a value: ReadControls moves the
 * texts to the values, all or none, and ShowValues writes the values back over the texts.
 * Selecting, viewing the header and previewing therefore read the controls before they use the
 * values. Header figures from a chosen Dicom file and the window from a preview are kept apart
 * until the user takes them over.
 */
#include "tools/SliceImportForm.h"

#include "app/Pcx.h"
#include "model/DornoDoc.h"
#include "tools/DicomHeader.h"
#include "tools/HeaderView.h"
#include "tools/SliceSeries.h"
#include "tools/TextFormat.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

using dialogs::FieldReader;
using dialogs::FormatInteger;
using dialogs::FormResult;

namespace tools {

namespace {

const char* const kResetQuestion =
    "The dicom file header size and/or image size don't match the current settings. Do you "
    "want to reset the values?\n\nPress F1 for help.";

// Goes through the document when there is one and straight to the platform's message box
// otherwise, so the form can report without a document. The answer is returned for use with
// questions.
int Report(CDornoDoc* doc, const std::string& text, unsigned type, unsigned helpId = 0) {
    if (doc) return doc->ReportMessage(text, type, helpId);
    return platform::Ui().MessageBox(text, type, helpId);
}

} // namespace

void SliceImportForm::BindFields(dialogs::FieldTable& t) {
    t.Text(kFileName, m_fileText);
    t.Text(kSliceThickness, m_thicknessText);
    t.Text(kWidth, m_widthText);
    t.Text(kHeight, m_heightText);
    t.Text(kHigh, m_highText);
    t.Text(kLow, m_lowText);
    t.Text(kHeaderSize, m_headerText);
    t.Text(kBytesPerPixel, m_bytesText);
    t.Label(kInfo, m_strInfo);
    // First before Last, as the dialog shows the range.
    t.Text(kFirst, m_firstText);
    t.Text(kLast, m_lastText);
    t.Check(kBigEndian, m_bBigEndian);
    t.Label(kNote, m_noteText);
}

// Discards whatever was typed and not yet read, so ReadControls has to come first where typing
// should survive. The info text and the big-endian check are bound directly and need no copy.
void SliceImportForm::ShowValues() {
    m_fileText = m_strFileName;
    m_thicknessText = FormatInteger(m_nSliceThickness);
    m_widthText = FormatInteger(m_nWidth);
    m_heightText = FormatInteger(m_nHeight);
    m_highText = FormatInteger(m_nHigh);
    m_lowText = FormatInteger(m_nLow);
    m_headerText = FormatInteger(m_nHeaderSize);
    m_bytesText = FormatInteger(m_nBytesPerPixel);
    m_lastText = FormatInteger(m_nLast);
    m_firstText = FormatInteger(m_nFirst);
    m_noteText = "File name must end with a number that is within the Slices Range below.";
}

void SliceImportForm::OnInit() {
    ShowValues();
}

FormResult SliceImportForm::ReadControls() {
    // Fields are read into locals and stored only after all checks pass, so a refusal leaves the
    // earlier settings whole, file name included. Equal High and Low are refused with 2 bytes per
    // pixel but pass with 1.
    FieldReader r;
    int thickness = 0, width = 0, height = 0, bytes = 0;
    unsigned high = 0, low = 0, header = 0, last = 0, first = 0;
    r.Integer(kSliceThickness, m_thicknessText, 1, INT_MAX, thickness);
    r.Integer(kWidth, m_widthText, 1, INT_MAX, width);
    r.Integer(kHeight, m_heightText, 1, INT_MAX, height);
    r.Integer(kHigh, m_highText, 0, 65535, high);
    r.Integer(kLow, m_lowText, 0, 65535, low);
    r.Integer(kHeaderSize, m_headerText, 0, UINT_MAX, header);
    r.Integer(kBytesPerPixel, m_bytesText, 1, 2, bytes);
    r.Integer(kLast, m_lastText, 0, UINT_MAX, last);
    r.Integer(kFirst, m_firstText, 0, UINT_MAX, first);
    // 16-bit samples map through the window: it needs a width.
    if (r.ok() && bytes == 2 && high <= low)
        r.Refuse(kHigh, "The High intensity must be above the Low intensity.");
    if (!r.ok()) return r.result();
    m_strFileName = m_fileText;
    m_nSliceThickness = thickness;
    m_nWidth = width;
    m_nHeight = height;
    m_nHigh = high;
    m_nLow = low;
    m_nHeaderSize = header;
    m_nBytesPerPixel = bytes;
    m_nLast = last;
    m_nFirst = first;
    return FormResult::Accept();
}

FormResult SliceImportForm::OnOk() {
    return ReadControls();
}

// Auto Set needs header figures from a Dicom file; an offset of 0 counts as valid, while -1 marks
// that there is none.
bool SliceImportForm::IsEnabled(int control) const {
    if (control == kAutoSet) return m_nDcmColumns != 0 && m_nDcmRows != 0 && m_nDcmOffset >= 0;
    return true;
}

FormResult SliceImportForm::OnButton(int control, dialogs::DialogLauncher&) {
    switch (control) {
    case kSelect:
        return OnSelect();
    case kViewHeader:
        return OnViewHeader();
    case kPreview:
        return OnPreview();
    case kSavePreview:
        return OnSavePreview();
    case kAutoSet:
        OnAutoSet();
        break;
    default:
        break;
    }
    return FormResult::Accept();
}

FormResult SliceImportForm::OnSelect() {
    std::error_code ec;
    // The error_code form lets a failure be reported here instead of thrown.
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec) {
        Report(m_pDoc, "Unable to get the current path.", platform::MsgIconExclamation);
        return FormResult::Accept();
    }
    platform::FileDialogRequest request;
    request.defaultExt = "dcm";
    request.filter = "Dicom File (*.dcm)|*.dcm|PCX Files (*.pcx)|*.pcx|Raw File (*.raw)|*.raw|"
                     "All Files (*.*)|*.*||";
    request.initialFolder = folder.string();
    request.mustExist = true;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return FormResult::Accept();
    // The order matters: ReadControls copies the typed name into m_strFileName, so the chosen name
    // must be stored after it. It also ensures 1 or 2 bytes per pixel for the division below. A
    // refusal drops the choice.
    const FormResult read = ReadControls();
    if (read.refused) return read;
    m_strFileName = chosen.front();
    const SliceKind kind = SliceKindOf(m_strFileName);
    m_strInfo.clear();
    if (kind != SliceKind::Pcx) {
        const std::uintmax_t length = std::filesystem::file_size(m_strFileName, ec);
        // The side w assumes a square image and counts any header as pixels: 525312 bytes at 2
        // bytes each give 262656 pixels and w = 512. A failed size query shows 0.
        const double bytes = ec ? 0.0 : static_cast<double>(length);
        m_strInfo = FormatText("File size: %.0f bytes (w=%d).\n", bytes,
                               static_cast<int>(std::sqrt(bytes / m_nBytesPerPixel)));
    }
    if (kind == SliceKind::Dicom) {
        // Cleared before the read, so that a file whose header fails cannot leave an earlier
        // file's figures for Auto Set.
        m_nDcmOffset = -1;
        m_nDcmColumns = m_nDcmRows = 0;
        CDCMHeader header;
        if (!header.Read(m_strFileName)) {
            Report(m_pDoc, "Unable to load the file header.", platform::MsgOk);
        } else if (header.HasImage()) {
            m_strInfo +=
                FormatText("W=%d,H=%d,Header=%d\nBA=%d,BS=%d,HB=%d\n%fx%fx%fmm^3",
                           header.m_nColumns, header.m_nRows, header.m_nPixelDataOffset,
                           header.m_nBitsAllocated, header.m_nBitsStored, header.m_nHighBit,
                           header.m_fSpacing2, header.m_fSpacing1, header.m_fSliceThickness);
            m_nDcmColumns = header.m_nColumns;
            m_nDcmRows = header.m_nRows;
            m_nDcmOffset = header.m_nPixelDataOffset;
            // The question appears only when a value differs. The header size is widened because
            // it is unsigned while the offset can be negative. After a No, the figures stay
            // available to Auto Set.
            if ((m_nWidth != m_nDcmColumns || m_nHeight != m_nDcmRows ||
                 static_cast<long long>(m_nHeaderSize) != m_nDcmOffset) &&
                Report(m_pDoc, kResetQuestion, platform::MsgYesNo | platform::MsgIconInformation,
                       kCommand) == platform::AnswerYes) {
                m_nWidth = m_nDcmColumns;
                m_nHeight = m_nDcmRows;
                m_nHeaderSize = static_cast<unsigned>(m_nDcmOffset);
            }
        } else {
            m_strInfo += header.Reason();
        }
    }
    ShowValues();
    return FormResult::Accept();
}

FormResult SliceImportForm::OnViewHeader() {
    // Read first, so the view uses the name and header size now on screen.
    const FormResult read = ReadControls();
    if (read.refused) return read;
    std::string message;
    if (!ViewFileHeader(m_strFileName, m_nHeaderSize, message))
        Report(m_pDoc, message, platform::MsgIconExclamation);
    return FormResult::Accept();
}

FormResult SliceImportForm::OnPreview() {
    const FormResult read = ReadControls();
    if (read.refused || !m_pDoc) return read;
    // These are copies, so the form's own window stays as typed even if the call alters them. The
    // outcome goes to m_nPreviewLow and m_nPreviewHigh, from where OnAutoSet takes it; a 1-byte
    // preview leaves those two unchanged.
    unsigned low = m_nLow, high = m_nHigh;
    if (!m_pDoc->CreateObjectFromSlices(m_strFileName, 0, 0, 0, 0, m_bBigEndian, 1, low, high,
                                        m_nWidth, m_nHeight, m_nHeaderSize, m_nBytesPerPixel)) {
        m_strInfo = "Failed to load the image.";
    } else if (m_nBytesPerPixel == 2 && low <= high) {
        m_strInfo = FormatText("low = %u, high = %u", low, high);
        m_nPreviewLow = low;
        m_nPreviewHigh = high;
    }
    ShowValues();
    return FormResult::Accept();
}

FormResult SliceImportForm::OnSavePreview() {
    if (!m_pDoc) return FormResult::Accept();
    platform::FileDialogRequest request;
    request.save = true;
    request.defaultExt = "pcx";
    request.filter = "PCX Files (*.pcx)|*.pcx|All Files (*.*)|*.*||";
    request.initialFolder = m_pcxDir;
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return FormResult::Accept();
    int ok;
    {
        // The inner block destroys the wait cursor object before a failure message can appear. The
        // resolution is set ahead of the export, rounded to whole numbers.
        platform::WaitCursor wait;
        SetPcxResolution(std::lround(m_pDoc->m_fImageResX), std::lround(m_pDoc->m_fImageResY));
        ok = m_pDoc->ExportDisplayImagePcx(chosen.front());
    }
    if (!ok)
        Report(m_pDoc, "Unable to save file '" + chosen.front() + "'.",
               platform::MsgIconInformation);
    return FormResult::Accept();
}

void SliceImportForm::OnAutoSet() {
    // Checked here too, so a direct call without header figures does nothing and a negative offset
    // is never cast to unsigned. ShowValues is not used below, as it would overwrite texts that
    // have not been read.
    if (!IsEnabled(kAutoSet)) return;
    m_nWidth = m_nDcmColumns;
    m_nHeight = m_nDcmRows;
    m_nHeaderSize = static_cast<unsigned>(m_nDcmOffset);
    m_nLow = m_nPreviewLow;
    m_nHigh = m_nPreviewHigh;
    // Only these five controls change; what else was typed stays.
    m_widthText = FormatInteger(m_nWidth);
    m_heightText = FormatInteger(m_nHeight);
    m_headerText = FormatInteger(m_nHeaderSize);
    m_lowText = FormatInteger(m_nLow);
    m_highText = FormatInteger(m_nHigh);
}

} // namespace tools
