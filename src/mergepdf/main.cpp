// ZefiroMergePDF "NEW;COLLECT": appends NEW to COLLECT. Exit status 0 when done, 1 when the
// files could not be read or written, 2 for a wrong command line.
#include "UnionePdf.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string argomento;
    for (int i = 1; i < argc; ++i) // a path with blanks may arrive in pieces
        argomento += (i > 1 ? " " : "") + std::string(argv[i]);
    const auto separatore = argomento.find(';');
    if (separatore == std::string::npos || separatore == 0 || separatore + 1 == argomento.size()) {
        std::cerr << "uso: ZefiroMergePDF NUOVO.pdf;RACCOLTA.pdf\n";
        return 2;
    }
    const std::string errore =
        unisciPdf(argomento.substr(0, separatore), argomento.substr(separatore + 1));
    if (!errore.empty()) {
        std::cerr << "Unione dei pdf non riuscita: " << errore << '\n';
        return 1;
    }
    return 0;
}
