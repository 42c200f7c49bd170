// lumo_gen_pulpity: draws the built-in panels' pictures and writes their layout texts into the
// scenario folder (by default the source tree's data/). Run by hand after changing a panel; the
// build never runs it, the output is kept in the repository.
#include <QGuiApplication>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/pulpity/Arkusze.h"
#include "tools/pulpity/Obrazy.h"
#include "tools/pulpity/Panele.h"

using namespace lumo::pulpity;

namespace {

void ZapiszTekst(const std::string& sciezka, const std::string& tekst) {
  std::ofstream f(sciezka, std::ios::binary);
  f << tekst;
  if (!f) throw std::runtime_error("Nie można zapisać pliku " + sciezka);
}

void ZapiszKursor(const TKursor& k, const std::string& sciezka) {
  // The hot spot travels with the picture as two text keys of the PNG.
  QImage obraz = k.obraz;
  obraz.setText(QStringLiteral("HotSpotX"), QString::number(k.x));
  obraz.setText(QStringLiteral("HotSpotY"), QString::number(k.y));
  ZapiszPng(obraz, sciezka, true);
}

void ZapiszPanel(const TPanel& panel, const std::string& katalog, const std::string& nazwa) {
  ZapiszTekst(katalog + "/" + nazwa + ".txt", panel.tekst.Tekst());
  ZapiszPng(panel.tlo, katalog + "/" + nazwa + "_TLO.png");
  if (!panel.dodatki.isNull()) ZapiszPng(panel.dodatki, katalog + "/" + nazwa + "_DODATKI.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const std::string katalog = argc > 1 ? argv[1] : LUMO_DATA_DIR;
  try {
    ZapiszPanel(PanelKTE(), katalog, "KTE");
    ZapiszPanel(PanelRadio(), katalog, "RADIO");
    ZapiszPanel(PanelERP5(), katalog, "ERP5");
    ZapiszPanel(PanelPulpit(), katalog, "PULPIT");
    ZapiszPng(ArkuszSZD(), katalog + "/SZD.png");
    ZapiszPng(ArkuszLampek(), katalog + "/PODSWKN.png");
    ZapiszPng(ArkuszPlomb(), katalog + "/PLOMBY.png");
    ZapiszPng(RekaWyciagnieta(), katalog + "/BHANDPUSH.png");
    ZapiszPng(RekaWcisnieta(), katalog + "/BHANDPULL.png");
    ZapiszKursor(KursorWcisniecia(), katalog + "/CHANDPUSH.png");
    ZapiszKursor(KursorWyciagniecia(), katalog + "/CHANDPULL.png");
  } catch (const std::exception& e) {
    std::cerr << "lumo_gen_pulpity: " << e.what() << "\n";
    return 1;
  }
  std::cout << "lumo_gen_pulpity: zapisano do " << katalog << "\n";
  return 0;
}
