/*
 * Checks how the list of sound clips loads its waves from a scenario's resources and passes play,
 * stop and volume orders on to a sound service. A recording service stands in for the real one: it
 * logs the calls as text lines and keeps the bytes of the clips it took, and the tests compare
 * both. Resources come from the data directory, sometimes through a wrapper that swaps or removes
 * single clips. Building the list already talks to the service, so tests interested only in later
 * calls empty the log first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Zasoby.h"
#include "sound/DXWaveList.h"
#include "sound/ListaFal.h"
#include "sound/NagrywanieDzwieku.h"
#include "sound/Wave.h"

namespace lumo {
namespace {

using Linie = std::vector<std::string>;

// The scenario's clips with some of them replaced or taken out.
class TZasobyZmienione : public IZasoby {
 public:
  // Three cases differ here: a name not in the map reads the real clip, a name mapped to nullopt
  // counts as missing, and a name mapped to an empty vector is a clip that exists but has no
  // bytes.
  std::map<std::string, std::optional<std::vector<uint8_t>>> Zmiany;
  std::optional<std::vector<uint8_t>> Czytaj(const std::string& nazwa) const override {
    auto it = Zmiany.find(nazwa);
    return it != Zmiany.end() ? it->second : dane_.Czytaj(nazwa);
  }

 private:
  TZasobyKatalogu dane_{LUMO_DATA_DIR};
};

TEST(DXWaveList, LoadsTheFifteenClipsInOrderWithTheirLoopFlags) {
  struct {
    const char* nazwa;
    bool petla;
  } oczekiwane[] = {{"zew1", true},  {"zew2", true},   {"zew3", true},     {"alarm", true},
                    {"trzask", false}, {"kte1", true}, {"kte2", true},     {"dzw", true},
                    {"przerywacz", true}, {"erp1", false}, {"erp2", false}, {"erpdzw", true},
                    {"rasp1", true}, {"rasp2", true},  {"rasp3", false}};
  TNagrywajacaUslugaDzwieku usluga;
  TZasobyKatalogu dane(LUMO_DATA_DIR);
  TDXWaveList lista(usluga, dane);
  ASSERT_EQ(lista.Items.Count(), 15);
  Linie zapis;
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const TWaveCollectionItem& k = lista.Items.GetItem(i);
    EXPECT_EQ(k.Name, oczekiwane[i].nazwa);
    EXPECT_EQ(k.Looped, oczekiwane[i].petla);
    EXPECT_TRUE(k.Initialized) << k.Blad;
    EXPECT_TRUE(k.Blad.empty());
    zapis.push_back(std::string("dodaj ") + oczekiwane[i].nazwa);
    // Each clip's volume is set to 0 straight after it is added, before the next clip is added, so
    // the expected log alternates the two lines.
    zapis.push_back(std::string("glosnosc ") + oczekiwane[i].nazwa + " 0");
    // The service gets the clip's own samples in a plain file.
    TWave dany = CzytajWave(usluga.Klipy.at(k.Name));
    // Only the samples are compared, since the headers of the scenario's file and of the plain
    // file may differ.
    EXPECT_EQ(dany.Dane, CzytajWave(*dane.Czytaj(k.Name)).Dane);
  }
  EXPECT_EQ(usluga.Zapis, zapis);
  EXPECT_THROW(lista.Items.GetItem(15), std::out_of_range);
}

TEST(DXWaveList, PlayLoopStopAndVolumeReachTheServiceInOrder) {
  TNagrywajacaUslugaDzwieku usluga;
  // The resources are a temporary that is gone after this statement, so the calls below can rest
  // only on what the constructor took in.
  TDXWaveList lista(usluga, TZasobyKatalogu(LUMO_DATA_DIR));
  // Taking the log also empties it, which keeps the loading calls out of the comparison below.
  usluga.Zabierz();
  TWaveCollectionItem& zew1 = lista.Items.GetItem(0);
  TWaveCollectionItem& trzask = lista.Items.GetItem(4);
  zew1.SetVolume(-1250);
  zew1.Play(false);
  zew1.Play(false);  // a loop already sounding starts again: the service is asked again
  // The argument is the same false as for zew1, yet the log says "raz" here and "petla" there: the
  // clip's own loop flag decides.
  trzask.Play(false);
  trzask.Play(false);
  trzask.SetVolume(-10000);
  zew1.Stop();
  trzask.Stop();
  EXPECT_EQ(usluga.Zabierz(), (Linie{"glosnosc zew1 -1250", "graj zew1 petla", "graj zew1 petla",
                                     "graj trzask raz", "graj trzask raz", "glosnosc trzask -10000",
                                     "zatrzymaj zew1", "zatrzymaj trzask"}));
  EXPECT_EQ(zew1.Volume, -1250);
  EXPECT_FALSE(usluga.Gra("zew1"));
}

// A plain file goes to the service as it stands; any other is rewritten plainly first. Either way
// the service gets the same bytes.
TEST(DXWaveList, TheServiceGetsEachClipAsAPlainFile) {
  const std::vector<uint8_t> rasp3 = *TZasobyKatalogu(LUMO_DATA_DIR).Czytaj("rasp3");
  auto zmieniony = [&](auto zmiana) {
    std::vector<uint8_t> v = rasp3;
    zmiana(v);
    return v;
  };
  // Writes a little-endian 32-bit field, as RIFF sizes need: 18 becomes the bytes 18, 0, 0, 0.
  auto ustaw32 = [](std::vector<uint8_t>& v, size_t i, uint32_t x) {
    for (int k = 0; k < 4; ++k) v[i + k] = uint8_t(x >> (8 * k));
  };
  // Eight-bit samples of an odd count: the plain file ends in a pad byte.
  TWave osmiobitowy = CzytajWave(rasp3);
  osmiobitowy.BitowNaProbke = 8;
  // An even count loses one byte, so 1000 becomes 999 and the writer has to pad the chunk.
  if (osmiobitowy.Dane.size() % 2 == 0) osmiobitowy.Dane.pop_back();
  const std::vector<uint8_t> zWypelnieniem = ZapiszWave(osmiobitowy);
  const struct {
    const char* opis;
    std::vector<uint8_t> plik;
  } przypadki[] = {
      {"plain", rasp3},
      {"a list chunk after the samples", zmieniony([&](auto& v) {
         // A whole chunk of ten bytes: an eight-byte header and the two bytes it announces. The
         // RIFF size at offset 4 must grow with it, as it counts everything after the first eight
         // bytes.
         v.insert(v.end(), {'L', 'I', 'S', 'T', 2, 0, 0, 0, 'a', 'b'});
         ustaw32(v, 4, uint32_t(v.size() - 8));
       })},
      {"half a frame over the whole frames", zmieniony([&](auto& v) { ustaw32(v, 40, uint32_t(v.size() - 44 - 1)); })},
      {"eight-bit samples padded with zero", zWypelnieniem},
      {"eight-bit samples padded with a non-zero byte", [&] {
         std::vector<uint8_t> v = zWypelnieniem;
         // The last byte is the padding, outside the announced sample size, so the samples
         // themselves stay the same.
         v.back() = 7;
         return v;
       }()},
      {"a RIFF size past the end of the samples", zmieniony([&](auto& v) {
         // Four bytes are too few for another chunk header, though the RIFF size counts them in.
         v.insert(v.end(), {0, 0, 0, 0});
         ustaw32(v, 4, uint32_t(v.size() - 8));
       })},
      {"a format chunk of eighteen bytes", zmieniony([&](auto& v) {
         ustaw32(v, 16, 18);
         // The sixteen format bytes end at offset 36, so the two new ones go there and push the
         // sample chunk back by two.
         v.insert(v.begin() + 36, {0, 0});
         ustaw32(v, 4, uint32_t(v.size() - 8));
       })},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    TZasobyZmienione zasoby;
    zasoby.Zmiany["rasp3"] = p.plik;
    TNagrywajacaUslugaDzwieku usluga;
    TDXWaveList lista(usluga, zasoby);
    const TWaveCollectionItem& k = lista.Items.GetItem(14);
    if (!k.Initialized) {
      // A file the reader refuses stays silent, as it always has.
      EXPECT_THROW(CzytajWave(p.plik), TBladWave);
      continue;
    }
    // Reading and rewriting the same input gives the expected bytes, so whatever surrounded the
    // samples must not reach the service.
    EXPECT_EQ(usluga.Klipy.at("rasp3"), ZapiszWave(CzytajWave(p.plik)));
  }
}

TEST(DXWaveList, AClipThatCannotBeUsedStaysSilentAndTheOthersPlay) {
  TZasobyZmienione zasoby;
  auto alarm = *TZasobyKatalogu(LUMO_DATA_DIR).Czytaj("alarm");
  alarm.resize(alarm.size() / 2);
  auto kte1 = *TZasobyKatalogu(LUMO_DATA_DIR).Czytaj("kte1");
  // Offset 20 is the format tag: twelve bytes of RIFF header and eight of chunk header come before
  // it.
  kte1[20] = 3;  // floating-point samples
  zasoby.Zmiany["zew1"] = std::nullopt;
  zasoby.Zmiany["alarm"] = alarm;
  zasoby.Zmiany["kte1"] = kte1;
  zasoby.Zmiany["zew3"] = std::vector<uint8_t>{};
  TNagrywajacaUslugaDzwieku usluga;
  // This clip is sound in itself; the refusal comes from the service, so its error text differs
  // from those of the unreadable files.
  usluga.Odrzucane = {"dzw"};
  TDXWaveList lista(usluga, zasoby);

  struct {
    int i;
    const char* blad;
  } ciche[] = {{0, "brak zasobu"},
               {2, TWave::Niewlasciwa},
               {3, TWave::Niewlasciwa},
               {5, TWave::NiewlasciwyFormat},
               {7, "usługa dźwięku nie przyjęła klipu"}};
  for (const auto& c : ciche) {
    SCOPED_TRACE(c.i);
    EXPECT_FALSE(lista.Items.GetItem(c.i).Initialized);
    EXPECT_EQ(lista.Items.GetItem(c.i).Blad, c.blad);
  }
  // The service holds only the clips it accepted, so the five silent ones leave ten.
  EXPECT_EQ(usluga.Klipy.size(), 15u - 5u);
  usluga.Zabierz();
  for (const auto& c : ciche) {
    TWaveCollectionItem& k = lista.Items.GetItem(c.i);
    k.SetVolume(-500);
    k.Play();
    k.Stop();
    EXPECT_EQ(k.Volume, -500);  // kept, though nothing hears it
  }
  EXPECT_TRUE(usluga.Zabierz().empty());
  lista.Items.GetItem(1).Play();
  EXPECT_EQ(usluga.Zabierz(), (Linie{"graj zew2 petla"}));
}

TEST(DXWaveList, ASoundSystemThatFailsFallsSilentWithoutATrace) {
  TNagrywajacaUslugaDzwieku usluga;
  TDXWaveList lista(usluga, TZasobyKatalogu(LUMO_DATA_DIR));
  usluga.Awaria = true;
  TWaveCollectionItem& dzw = lista.Items.GetItem(7);
  EXPECT_NO_THROW(dzw.Play());
  EXPECT_FALSE(dzw.Initialized);
  EXPECT_FALSE(dzw.Blad.empty());
  // The service works again from here, so the empty log below shows that the clip itself has given
  // up and no longer asks.
  usluga.Awaria = false;
  usluga.Zabierz();
  dzw.Play();
  dzw.Stop();
  EXPECT_TRUE(usluga.Zabierz().empty());  // it stays silent
  // The failure marks only the clip that met it; another one loaded before still plays.
  lista.Items.GetItem(8).Play();
  EXPECT_EQ(usluga.Zabierz(), (Linie{"graj przerywacz petla"}));

  // A service failing from the start leaves every clip silent, and nothing thrown.
  TNagrywajacaUslugaDzwieku zepsuta;
  zepsuta.Awaria = true;
  // The optional lets the list be built inside the assertion and still be there for the loop after
  // it.
  std::optional<TDXWaveList> cicha;
  ASSERT_NO_THROW(cicha.emplace(zepsuta, TZasobyKatalogu(LUMO_DATA_DIR)));
  for (TWaveCollectionItem& k : cicha->Items) {
    EXPECT_FALSE(k.Initialized);
    EXPECT_NO_THROW(k.Play());
  }
}

TEST(DXWaveList, NoScenarioAtAllMeansFifteenSilentClips) {
  class TBrak : public IZasoby {
   public:
    std::optional<std::vector<uint8_t>> Czytaj(const std::string&) const override { return std::nullopt; }
  } brak;
  TNagrywajacaUslugaDzwieku usluga;
  TDXWaveList lista(usluga, brak);
  EXPECT_EQ(lista.Items.Count(), static_cast<int>(ListaFal.size()));
  for (TWaveCollectionItem& k : lista.Items) k.Play();
  // The log was never emptied, so this covers the building of the list too: a missing clip is
  // neither added nor given a volume.
  EXPECT_TRUE(usluga.Zapis.empty());
}

}  // namespace
}  // namespace lumo
