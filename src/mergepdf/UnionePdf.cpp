/*
 * Joins two PDF files with qpdf, writing the result beside the collecting file and then renaming
 * it over that file. Any exception from qpdf or the filesystem removes the partial file, and the
 * exception's text is returned.
 */
#include "UnionePdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

std::string unisciPdf(const std::string& nuovo, const std::string& collettore) {
    namespace fs = std::filesystem;
    // The partial output is named after the collecting file, e.g. "raccolta.pdf" gives
    // "raccolta.pdf.unione".
    const std::string temporaneo = collettore + ".unione";
    try {
        QPDF aggiunto;
        aggiunto.processFile(nuovo.c_str());
        std::error_code codice;
        // If the check itself fails, exists returns false, and the new file is written as if no
        // collecting file existed.
        if (!fs::exists(collettore, codice)) {
            QPDFWriter writer(aggiunto, temporaneo.c_str());
            writer.write();
        } else {
            QPDF raccolta;
            raccolta.processFile(collettore.c_str());
            QPDFPageDocumentHelper destinazione(raccolta);
            for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(aggiunto).getAllPages())
                destinazione.addPage(pagina, false);
            QPDFWriter writer(raccolta, temporaneo.c_str());
            writer.write();
        }
        fs::rename(temporaneo, collettore);
        return {};
    } catch (const std::exception& errore) {
        std::error_code ignorato;
        // Errors from this removal are ignored, so the returned reason is always the one that was
        // caught.
        fs::remove(temporaneo, ignorato);
        return errore.what();
    }
}
