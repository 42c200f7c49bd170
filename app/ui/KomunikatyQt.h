#pragma once
// Qt's own messages (qWarning and the like from Qt and its plugins) go to the event log, not to
// the terminal. Those about conditions the program handles by itself (no sound server, no
// runtime folder of the session) are kept in the log only; anything else is also printed, as
// Qt would print it.
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace lumo {

// Installs the handler; called before the application object is made, so its messages are caught
// too. Until a log takes them (`PrzekazKomunikatyQt`) the messages wait.
void PrzechwycKomunikatyQt();
// The log that takes Qt's messages from now on, given first those that waited; an empty function
// stops passing them (before the log goes).
using TLogKomunikatow = std::function<void(const std::string& tekst)>;
void PrzekazKomunikatyQt(TLogKomunikatow log);

// A condition the program handles by itself: the message goes to the log only.
bool OczekiwanyKomunikatQt(const QString& tekst);
// The line the log keeps of a Qt message.
std::string LiniaKomunikatuQt(const QString& tekst);

}  // namespace lumo
