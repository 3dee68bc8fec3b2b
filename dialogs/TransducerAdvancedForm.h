// The advanced dialogs of sources and receivers ("Source Advanced
// Configuration", "Receiver Advanced Configuration"): the disc's centre and
// directions set directly, the apodization windows, the channel grid, the
// square region and the array flag with the array dialog behind "&Detail";
// a source adds its delay and active channel, a receiver its gain (dB),
// blanking time and recording duration. Also the source's array time delay
// dialog.
//
// Each works on a record its opener gives (the candidate of the item
// dialog's save), which the opener takes only after OK.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>
#include <vector>

class CReceiver;
class CSource;
class CTransducer;

namespace dialogs {

enum TransducerAdvancedControl : int {
    kAdvCenter = 1100,   // "Center (mm)" X, Y, Z (kAdvCenter + axis)
    kAdvNormal = 1103,   // "Normal" X, Y, Z
    kAdvShear = 1106,    // "Shear" X, Y, Z
    kAdvLWindow = 1109,  // "Apodization Factor": "Longitudinal Mode"
    kAdvSWindow,         //   and "Shear Mode"
    kAdvSquare,          // "Square Region"
    kAdvDivision = 1112, // channel grid divisions X, Y, Z (0 to 1e10)
    kAdvArray = 1115,    // "Source Array" / "Receiver Array"; pressed when clicked
    kAdvDetail,          // button "&Detail"
    // Source.
    kAdvDelay = 1120,  // "Time Delay (us)"
    kAdvActiveChannel, // "Active Channel"
    // Receiver.
    kAdvGain = 1130, // "Gain (dB)"
    kAdvBlanking,    // "Blanking (us)"
    kAdvDuration,    // "Duration (us)"
    kAdvDamping,     // "Damping": hidden and disabled
    kAdvAverageOnly, // "AverageOnly": hidden, disabled, bound to nothing
};

// Linear gain and decibels: 10^(dB / 20) and 20 log10(gain).
double GainFromDecibels(double dB);
double DecibelsFromGain(double gain);

// The window names the combos list, sorted.
const std::vector<std::string>& ApodizationWindowEntries();

class TransducerAdvancedForm : public Form {
public:
    void BindFields(FieldTable& table) override;
    void OnInit() override;
    FormResult OnOk() override;
    FormResult OnButton(int control, DialogLauncher& launcher) override;
    // "&Detail" only with the array box ticked.
    bool IsEnabled(int control) const override;

    std::string m_strCenter[3], m_strNormal[3], m_strShear[3];
    std::string m_strLWindow, m_strSWindow;
    int m_nSquare = 0;
    std::string m_strDivision[3];
    int m_nArray = 0;

protected:
    explicit TransducerAdvancedForm(CTransducer& record) : m_record(record) {}
    virtual void LoadItem() = 0;
    // Reads the item's own boxes; writes them into the record with Store.
    virtual void ReadItem(FieldReader& reader) = 0;
    virtual void StoreItem() = 0;
    // The array box was cleared.
    virtual void ArrayCleared() {}
    virtual bool IsReceiver() const = 0;

private:
    // The boxes into the record: 1, or 0 with nothing written.
    FormResult Save();

    CTransducer& m_record;
};

class SourceAdvancedForm : public TransducerAdvancedForm {
public:
    explicit SourceAdvancedForm(CSource& source);
    int DialogId() const override { return 148; }
    std::string Title() const override { return "Source Advanced Configuration"; }
    unsigned HelpId() const override { return 0x10000 + 32827; }
    void BindFields(FieldTable& table) override;

    std::string m_strDelay, m_strActiveChannel;

protected:
    void LoadItem() override;
    void ReadItem(FieldReader& reader) override;
    void StoreItem() override;
    void ArrayCleared() override;
    bool IsReceiver() const override { return false; }

private:
    CSource& m_source;
    float m_fDelay = 0;
    int m_nActiveChannel = 0;
};

class ReceiverAdvancedForm : public TransducerAdvancedForm {
public:
    explicit ReceiverAdvancedForm(CReceiver& receiver);
    int DialogId() const override { return 149; }
    std::string Title() const override { return "Receiver Advanced Configuration"; }
    unsigned HelpId() const override { return 0x10000 + 32828; }
    void BindFields(FieldTable& table) override;
    bool IsShown(int control) const override;
    bool IsEnabled(int control) const override;

    std::string m_strGain, m_strBlanking, m_strDuration, m_strDamping;

protected:
    void LoadItem() override;
    void ReadItem(FieldReader& reader) override;
    void StoreItem() override;
    bool IsReceiver() const override { return true; }

private:
    CReceiver& m_receiver;
    float m_fGain = 0, m_fBlanking = 0, m_fDuration = 0;
    // The texts as loaded: an unchanged text keeps the stored value exactly.
    std::string m_strLoadedGain;
};

enum ArrayTimeDelayControl : int {
    kDelayText = 1100, // the computed front and back delays
    kDelayPreZero,     // "Pre. Zero Time (us)"
    kDelayPostZero,    // "Post Zero Time (us)"
};

// "Source Array Time Delay": the delays that the computation found, and the
// source's pre- and post-zero times (seconds; shown in us).
class SourceArrayTimeDelayForm : public Form {
public:
    SourceArrayTimeDelayForm(std::string text, float preZero, float postZero);
    int DialogId() const override { return 173; }
    std::string Title() const override { return "Source Array Time Delay"; }
    unsigned HelpId() const override { return 0x20000 + 173; }
    void BindFields(FieldTable& table) override;
    FormResult OnOk() override;

    float PreZero() const { return m_fPreZero; }
    float PostZero() const { return m_fPostZero; }

    std::string m_strText, m_strPreZero, m_strPostZero;

private:
    float m_fPreZero, m_fPostZero;
};

} // namespace dialogs
