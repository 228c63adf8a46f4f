#pragma once

#include <string>

// Appends the pages of `nuovo` to `collettore`; a collecting file that does not exist yet
// becomes a copy of the new one. The collecting file is replaced only once the joined file
// is complete, so a failure leaves it as it was. Returns an empty text or the reason.
std::string unisciPdf(const std::string& nuovo, const std::string& collettore);
