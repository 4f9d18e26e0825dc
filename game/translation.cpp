#include "game/translation.h"

// Until the catalogues are read, every text stays as the code writes it.
std::string tr(std::string_view english) { return std::string(english); }
