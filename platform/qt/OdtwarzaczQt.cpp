// The sound module: QSoundEffect on the default audio output. A looped clip has one effect that
// loops and starts again from its beginning on every play; a single play takes a free effect from
// the clip's pool of copies, so quick repeats overlap.
#include "platform/qt/OdtwarzaczQt.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace lumo {
namespace {

class TOdtwarzaczQt : public IOdtwarzaczDzwiekow {
 public:
  explicit TOdtwarzaczQt(QAudioDevice urzadzenie) : urzadzenie_(std::move(urzadzenie)) {}
  ~TOdtwarzaczQt() override;

  void DodajKlip(const std::string& nazwa, const std::string& plik) override {
    TKlip* k = Znajdz(nazwa);
    if (!k) k = &klipy_.emplace_back(nazwa, TKlip{}).second;
    const float glosnosc = k->glosnosc;
    *k = TKlip{};
    k->zrodlo = QUrl::fromLocalFile(QString::fromStdString(plik));
    k->glosnosc = glosnosc;
    k->wzor = Efekt(*k);
  }

  void Graj(const std::string& nazwa, bool petla) override {
    if (TKlip* k = Znajdz(nazwa)) petla ? GrajPetle(*k) : GrajRaz(*k);
  }

  void Zatrzymaj(const std::string& nazwa) override {
    TKlip* k = Znajdz(nazwa);
    if (!k) return;
    if (k->petla) k->petla->stop();
    k->petlaGra = false;
    for (auto& e : k->kopie) e->stop();
  }

  void UstawGlosnosc(const std::string& nazwa, float glosnosc) override {
    TKlip* k = Znajdz(nazwa);
    if (!k) return;
    k->glosnosc = glosnosc;
    // The loop hears it at once; copies already sounding keep the level they started with.
    if (k->petla) k->petla->setVolume(k->glosnosc);
  }

  int Grajace(const std::string& nazwa) const override {
    const TKlip* k = const_cast<TOdtwarzaczQt*>(this)->Znajdz(nazwa);
    if (!k || Zly(*k)) return 0;
    int n = k->petlaGra && k->petla && Zajety(*k->petla) ? 1 : 0;
    for (const auto& e : k->kopie) n += Zajety(*e) ? 1 : 0;
    return n;
  }

 private:
  struct TKlip {
    QUrl zrodlo;
    float glosnosc = 1.0f;
    bool petlaGra = false;  // the looped effect was started and not stopped since
    // Never played: holds the clip's samples loaded from the start, so that the first play of
    // the loop or of a copy finds them ready instead of reading them then.
    std::unique_ptr<QSoundEffect> wzor;
    std::unique_ptr<QSoundEffect> petla;
    // Single plays; the front of the list is the copy started longest ago.
    std::vector<std::unique_ptr<QSoundEffect>> kopie;
  };

  TKlip* Znajdz(const std::string& nazwa) {
    for (auto& [n, k] : klipy_)
      if (n == nazwa) return &k;
    return nullptr;
  }

  std::unique_ptr<QSoundEffect> Efekt(const TKlip& k) {
    auto e = std::make_unique<QSoundEffect>(urzadzenie_);
    e->setSource(k.zrodlo);
    e->setVolume(k.glosnosc);
    return e;
  }

  static bool Zepsuty(const QSoundEffect& e) { return e.status() == QSoundEffect::Error; }
  // The clip's samples could not be read: every effect of it reads the same ones. Qt's sample
  // cache, asked again for samples it has failed to read, never answers, so an effect made from
  // then on stays loading, and would count as sounding, for good. None is made, and one made in
  // the moment before the failure was known here counts for nothing.
  static bool Zly(const TKlip& k) { return k.wzor && Zepsuty(*k.wzor); }
  // Started or about to start: a copy still loading its samples plays as soon as they are in.
  static bool Zajety(const QSoundEffect& e) {
    return e.isPlaying() || e.status() == QSoundEffect::Loading;
  }

  void GrajPetle(TKlip& k) {
    if (Zly(k)) return;
    grano_ = true;
    if (!k.petla) {
      k.petla = Efekt(k);
      k.petla->setLoopCount(QSoundEffect::Infinite);
    }
    if (Zepsuty(*k.petla)) return;
    // Stopping first makes a loop that already sounds start again from its beginning.
    k.petla->stop();
    k.petla->setVolume(k.glosnosc);
    k.petla->play();
    k.petlaGra = true;
  }

  void GrajRaz(TKlip& k) {
    if (Zly(k)) return;
    grano_ = true;
    QSoundEffect* wolna = nullptr;
    for (auto& e : k.kopie)
      if (!Zajety(*e) && !Zepsuty(*e)) {
        wolna = e.get();
        break;
      }
    if (!wolna) {
      if (static_cast<int>(k.kopie.size()) < NajwiecejKopiiKlipu) {
        k.kopie.push_back(Efekt(k));
      } else {
        // All copies sound: the oldest starts over and becomes the newest.
        std::rotate(k.kopie.begin(), k.kopie.begin() + 1, k.kopie.end());
      }
      wolna = k.kopie.back().get();
    } else {
      // The copy taken becomes the newest.
      auto it = std::find_if(k.kopie.begin(), k.kopie.end(), [&](auto& e) { return e.get() == wolna; });
      std::rotate(it, it + 1, k.kopie.end());
    }
    if (Zepsuty(*wolna)) return;
    wolna->stop();
    wolna->setLoopCount(1);
    wolna->setVolume(k.glosnosc);
    wolna->play();
  }

  QAudioDevice urzadzenie_;
  std::vector<std::pair<std::string, TKlip>> klipy_;
  bool grano_ = false;  // some effect was started: streams were opened with the server
};

// Qt reads a clip's samples on a thread of its own, which ends once nothing is left to read. Were
// the application object gone while that thread still ran, its last deletions would never be
// delivered and Qt's reader would leak; so the player lets every read end before it goes. It may
// be destroyed with the main window, so of the application's events it dispatches only the calls
// queued to its own sound effects and the deletions that wait for the event loop.
//
// A stopped effect closes its stream with the sound server, and the server answers on its
// client's thread. As the program ends, the sound library's client is taken apart without a pause
// for that thread: an answer still on its way then brings the program down at its very end (an
// assertion in the library, or a fault). So every effect goes here, its audio output with it, and
// the player waits until the client has heard nothing for a while: the answers are in. Bounded,
// as a server that never goes quiet must not keep the program from ending.
TOdtwarzaczQt::~TOdtwarzaczQt() {
  try {
    std::vector<QSoundEffect*> efekty;
    for (auto& [n, k] : klipy_) {
      for (QSoundEffect* e : {k.wzor.get(), k.petla.get()})
        if (e) efekty.push_back(e);
      for (auto& e : k.kopie) efekty.push_back(e.get());
    }
    for (QSoundEffect* e : efekty) e->stop();
    QDeadlineTimer koniec(2000);
    auto wczytywane = [&] {
      bool sa = false;
      for (QSoundEffect* e : efekty) {
        if (e->status() != QSoundEffect::Loading) continue;
        QCoreApplication::sendPostedEvents(e, QEvent::MetaCall);
        for (QObject* o : e->findChildren<QObject*>()) QCoreApplication::sendPostedEvents(o, QEvent::MetaCall);
        sa = sa || e->status() == QSoundEffect::Loading;
      }
      return sa;
    };
    while (wczytywane() && !koniec.hasExpired()) QThread::msleep(1);
    // A sample is in once its reader said so; the reader's thread then ends by itself.
    while (WczytywanieDzwiekowTrwa() && !koniec.hasExpired()) QThread::msleep(1);

    // An effect leaves its audio output to the event loop to delete, and the loop may never turn
    // again before the program ends: the deletions are delivered here.
    klipy_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!grano_) return;  // no stream was ever opened: the server has nothing to answer
    QDeadlineTimer dosc(CzasNaOdpowiedziSerwera);
    QElapsedTimer cisza;
    cisza.start();
    std::optional<TKlientDzwieku> klient = KlientDzwieku();
    while (klient && cisza.elapsed() < CiszaKlientaDzwieku && !dosc.hasExpired()) {
      QThread::msleep(2);
      const std::optional<TKlientDzwieku> teraz = KlientDzwieku();
      if (!teraz || teraz->pracuje || teraz->pobudki != klient->pobudki) cisza.restart();
      klient = teraz;
    }
  } catch (...) {
  }
}

}  // namespace
}  // namespace lumo

extern "C" __attribute__((visibility("default"))) lumo::IOdtwarzaczDzwiekow* lumo_utworz_odtwarzacz_dzwiekow() {
  try {
    if (!QCoreApplication::instance()) return nullptr;
    QAudioDevice urzadzenie = QMediaDevices::defaultAudioOutput();
    if (urzadzenie.isNull()) return nullptr;
    return new lumo::TOdtwarzaczQt(std::move(urzadzenie));
  } catch (...) {
    return nullptr;
  }
}
