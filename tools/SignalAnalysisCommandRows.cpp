// The Analysis menu (Receiver Timer, Spectrum Plot, Attenuation), attached
// to the view's command rows; the handlers (tools/ReceiverTimer.h,
// ReceiverSpectrum.h, Attenuation.h) open their dialogs through the program's
// launcher.
#include "app/CommandTable.h"
#include "dialogs/DialogLauncher.h"
#include "tools/Attenuation.h"
#include "tools/ReceiverTimer.h"
#include "tools/ReceiverSpectrum.h"

namespace tools {

namespace {

const app::CommandAttachment kReceiverTimer(32804, app::Route::View, [](app::CommandContext& c) {
    OnReceiverTimer(*c.doc, dialogs::ProgramLauncher());
});
const app::CommandAttachment kSpectrumPlot(32805, app::Route::View,
                                           [](app::CommandContext& c) { OnSpectrumPlot(*c.doc); });
const app::CommandAttachment kAttenuation(32806, app::Route::View, [](app::CommandContext& c) {
    OnAttenuation(*c.doc, dialogs::ProgramLauncher());
});

} // namespace

} // namespace tools
