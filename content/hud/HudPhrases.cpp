/*
 * Gives the HUD's labels their second language by matching their text, so the builders need to
 * know only the English wording. Apply walks the labels under the canvas, looks each one's current
 * text up in the table and attaches the pair to those it finds. It has to run after the controls
 * are built, since a label added later is not visited.
 */
#include "content/hud/HudPhrases.h"

#include "content/ui/Bilingual.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <map>
#include <string>

namespace content {

namespace {

// Built on the first call and then shared. Keys match exactly, capitals and punctuation included,
// and one key serves every label with that text: CLOSE covers both the fuel panel and the coin
// popup.
const std::map<std::string, std::string>& Phrases() {
    static const std::map<std::string, std::string> PHRASES = {
        // Controls.
        {"BRAKE", "REM"},
        {"GAS", "GAS"},
        {"TOW", "DEREK"},
        {"DRIVER VIEW", "PANDANGAN SUPIR"},
        // Windows over the drive.
        {"POLICE TICKET", "TILANG POLISI"},
        {"You ran a red light. Pay the fine to drive on.",
         "Kamu menerobos lampu merah. Bayar denda untuk melanjutkan."},
        {"PAY FINE", "BAYAR DENDA"},
        {"TOLL GATE", "GERBANG TOL"},
        {"The barrier opens once the toll is paid.", "Palang terbuka setelah tol dibayar."},
        {"PAY TOLL", "BAYAR TOL"},
        {"OUT OF FUEL", "BENSIN HABIS"},
        {"The tank is empty. Buy 15 % of a tank to reach the next station.",
         "Tangki kosong. Beli 15 % tangki untuk sampai ke SPBU berikutnya."},
        {"BUY FUEL", "BELI BENSIN"},
        {"WATCH AD", "TONTON IKLAN"},
        {"x2 WATCH AD", "x2 TONTON IKLAN"},
        {"NOT ENOUGH COINS", "KOIN TIDAK CUKUP"},
        {"Top up with a coin pack:", "Isi ulang dengan paket koin:"},
        {"CLOSE", "TUTUP"},
        {"FUEL STATION", "SPBU"},
        {"LITRES", "LITER"},
        {"PRICE", "HARGA"},
        {"PAY", "BAYAR"},
        // The trip's result.
        {"TRIP COMPLETE", "PERJALANAN SELESAI"},
        {"COINS", "KOIN"},
        {"Distance", "Jarak"},
        {"Passengers", "Penumpang"},
        {"Bimbaro horn", "Klakson Bimbaro"},
        {"Subtotal", "Subtotal"},
        {"Fine", "Denda"},
        {"TOTAL", "TOTAL"},
        {"CONTINUE", "LANJUTKAN"},
        // The pause panel.
        {"PAUSED", "JEDA"},
        {"Graphics", "Grafis"},
        {"LOW", "RENDAH"},
        {"MEDIUM", "SEDANG"},
        {"HIGH", "TINGGI"},
        {"Steering", "Kemudi"},
        {"BUTTONS", "TOMBOL"},
        {"WHEEL", "SETIR"},
        {"TILT", "MIRING"},
        {"Pedals", "Pedal"},
        {"RIGHT", "KANAN"},
        {"LEFT", "KIRI"},
        {"Language", "Bahasa"},
        {"Mute sound", "Tanpa suara"},
        {"Side mirror", "Kaca spion"},
        {"Reminders", "Pengingat"},
        {"LOBBY", "LOBI"},
        {"TREES", "POHON"},
        {"RESUME", "LANJUT"},
    };
    return PHRASES;
}

} // namespace

void HudPhrases::Apply(engine::SceneObject& hud) {
    const auto& phrases = Phrases();
    // The true argument takes in inactive objects as well; the dialogs are built switched off and
    // would otherwise be skipped.
    for (engine::TextLabel* label : hud.GetComponentsInChildren<engine::TextLabel>(true)) {
        const auto found = phrases.find(label->text);
        // Text without an entry, such as the figure 0.00, is left alone. The English half is
        // passed from the table and not from the label, so it stays intact even if the label's
        // text changes during the call.
        if (found != phrases.end()) Bilingual::Attach(*label, found->first, found->second);
    }
}

} // namespace content
