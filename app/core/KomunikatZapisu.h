#pragma once
// What the user is told when a file of his was not written: what stood in the way, so that he
// knows what to mend (the file's mode, the folder's rights, room on the disk, a link not his).
#include <string>

#include "platform/Pliki.h"

namespace lumo {

// `czego`: what was not saved, in the genitive ("stanu symulacji", "ustawień", "rozkładu").
std::string KomunikatZapisu(const TWynikZapisu& wynik, const std::string& plik, const std::string& czego);

}  // namespace lumo
