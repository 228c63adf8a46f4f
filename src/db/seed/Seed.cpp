/*
 * Runs each area's loader in a fixed order. Progress is reported before each loader, and once more
 * at the end with an empty name and done equal to the total.
 */
#include "db/Seed.h"

namespace db {

void loadSeedData(Connection& general, const QString& dataFolder, const SeedProgress& progress) {
    struct Area {
        const char* what;
        int (*load)(Connection&, const QString&);
    };
    const Area areas[] = {{"Tabella formati", &loadFormatTable},
                          {"Comuni e stati esteri", &loadMunicipalities}};
    int done = 0;
    for (const Area& area : areas) {
        if (progress)
            progress(QString::fromUtf8(area.what), done, int(std::size(areas)));
        // The returned count is ignored. A throw stops the remaining areas, while areas already
        // loaded stay committed.
        area.load(general, dataFolder);
        ++done;
    }
    if (progress)
        progress(QString(), done, int(std::size(areas)));
}

} // namespace db
