#include "app/ui/KomunikatyQt.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtGlobal>
#include <array>
#include <cstdio>
#include <mutex>

namespace lumo {

namespace {

// What Qt and the sound system say when there is no sound server or no runtime folder of the
// session: the sound goes silent and Qt takes a folder of its own, nothing else changes.
constexpr std::array<const char*, 5> Oczekiwane = {
    "XDG_RUNTIME_DIR",     // QStandardPaths: no runtime folder, or one with wrong rights
    "pa_context_connect",  // no PulseAudio server to connect to
    "PulseAudioService",
    "QAudioSink",          // an audio output that cannot be opened
    "QSoundEffect",
};

QtMessageHandler poprzedni = nullptr;
// Messages come from any thread (the sound system has its own); the log takes them on the
// window's thread, after the event that raised them.
std::mutex blokada;
std::vector<std::string> czekajace;
bool przekazywanie = false;
TLogKomunikatow log_;

void Przekaz() {
  std::vector<std::string> linie;
  {
    std::lock_guard<std::mutex> l(blokada);
    linie.swap(czekajace);
    przekazywanie = false;
  }
  if (log_)
    for (const std::string& linia : linie) log_(linia);
}

void Obsluz(QtMsgType typ, const QMessageLogContext& kontekst, const QString& tekst) {
  bool przekaz = false;
  {
    std::lock_guard<std::mutex> l(blokada);
    if (czekajace.size() < 500) czekajace.push_back(LiniaKomunikatuQt(tekst));
    if (log_ && !przekazywanie && QCoreApplication::instance()) przekaz = przekazywanie = true;
  }
  // Posted outside the lock: a message Qt gives while posting comes back here.
  if (przekaz) QMetaObject::invokeMethod(QCoreApplication::instance(), &Przekaz, Qt::QueuedConnection);
  if (OczekiwanyKomunikatQt(tekst) && typ != QtFatalMsg) return;
  if (poprzedni)
    poprzedni(typ, kontekst, tekst);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(typ, kontekst, tekst)));
}

}  // namespace

bool OczekiwanyKomunikatQt(const QString& tekst) {
  for (const char* o : Oczekiwane)
    if (tekst.contains(QLatin1String(o))) return true;
  return false;
}

std::string LiniaKomunikatuQt(const QString& tekst) { return "Qt: " + tekst.simplified().toStdString(); }

void PrzechwycKomunikatyQt() {
  QtMessageHandler p = qInstallMessageHandler(Obsluz);
  if (p != Obsluz) poprzedni = p;
}

void PrzekazKomunikatyQt(TLogKomunikatow log) {
  {
    std::lock_guard<std::mutex> l(blokada);
    log_ = std::move(log);
  }
  if (log_) Przekaz();
}

}  // namespace lumo
