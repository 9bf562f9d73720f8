/*
 * Holds two fixed lists of file paths relative to the program folder: what the program itself
 * needs, and what its Firebird database engine needs. The functions read no disk and keep no
 * state; each call builds a new list in the order written here. Subfolders are written with a
 * backslash, doubled in the source, so code that compares or splits these names must expect that
 * separator.
 */
#include "app/ArquivosInstalacao.h"

namespace orvik::ArquivosInstalacao {

// The order server knows the files by these names, so a changed spelling or separator here asks it
// for another file. The demo picture program writes its logo to logo/logo.png under the folder it
// is given, which matches the logo entry below.
QStringList Necessarios() {
    return {QStringLiteral("cef.pak"),
            QStringLiteral("cef_100_percent.pak"),
            QStringLiteral("cef_200_percent.pak"),
            QStringLiteral("cef_extensions.pak"),
            QStringLiteral("d3dcompiler_43.dll"),
            QStringLiteral("d3dcompiler_47.dll"),
            QStringLiteral("devtools_resources.pak"),
            QStringLiteral("icudtl.dat"),
            QStringLiteral("libcef.dll"),
            QStringLiteral("libEGL.dll"),
            QStringLiteral("libGLESv2.dll"),
            QStringLiteral("natives_blob.bin"),
            QStringLiteral("snapshot_blob.bin"),
            QStringLiteral("widevinecdmadapter.dll"),
            QStringLiteral("Helvaro.exe"),
            QStringLiteral("DB_NOVO.FBD"),
            QStringLiteral("logo\\logo.png"),
            QStringLiteral("logo\\Icone.ico")};
}

// The subfolders are part of each name because Firebird looks for its parts by place: the engine
// itself is a plugin, engine12.dll, loaded from "plugins".
QStringList Firebird() {
    return {QStringLiteral("intl\\fbintl.conf"),
            QStringLiteral("intl\\fbintl.dll"),
            QStringLiteral("lib\\fbclient_ms.lib"),
            QStringLiteral("lib\\ib_util_ms.lib"),
            QStringLiteral("plugins\\udr\\udrcpp_example.dll"),
            QStringLiteral("plugins\\engine12.dll"),
            QStringLiteral("plugins\\fbtrace.dll"),
            QStringLiteral("plugins\\legacy_auth.dll"),
            QStringLiteral("plugins\\legacy_usermanager.dll"),
            QStringLiteral("plugins\\srp.dll"),
            QStringLiteral("plugins\\udr_engine.conf"),
            QStringLiteral("plugins\\udr_engine.dll"),
            QStringLiteral("udf\\fbudf.dll"),
            QStringLiteral("udf\\fbudf.sql"),
            QStringLiteral("udf\\fbudf.txt"),
            QStringLiteral("udf\\ib_udf.dll"),
            QStringLiteral("udf\\ib_udf.sql"),
            QStringLiteral("udf\\ib_udf2.sql"),
            QStringLiteral("databases.conf"),
            QStringLiteral("fbclient.dll"),
            QStringLiteral("firebird.conf"),
            QStringLiteral("ib_util.dll"),
            QStringLiteral("icudt52.dll"),
            QStringLiteral("icudt52l.DAT"),
            QStringLiteral("icuin52.dll"),
            QStringLiteral("icuuc52.dll"),
            QStringLiteral("IDPLicense.txt"),
            QStringLiteral("IPLicense.txt"),
            QStringLiteral("msvcp100.dll"),
            QStringLiteral("msvcr100.dll"),
            QStringLiteral("security3.fdb"),
            QStringLiteral("zlib1.dll")};
}

} // namespace orvik::ArquivosInstalacao
