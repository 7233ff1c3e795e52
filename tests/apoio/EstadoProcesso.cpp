/*
 * Returns the process to a fresh start between tests, and locates or deletes this program's
 * per-user QSettings file, refusing to delete outside the tests' own config home.
 */
#include "EstadoProcesso.h"

#include "core/Parada.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "replication/TItemTabela.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace zuk::teste {

void ReiniciarEstado() {
    G() = Globais{};
    ListaTabelas().clear();
    LiberarConexoes();
    LimparParada();
}

QString ArquivoConfiguracoes() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                     QStringLiteral("ZUK"))
        .fileName();
}

void ApagarConfiguracoes() {
    // removeRecursively below would wipe the whole organisation folder, so any settings home other
    // than the test's own ends the program first.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        qFatal("XDG_CONFIG_HOME is not set: run the tests under ctest");
    const QString pasta = QFileInfo(ArquivoConfiguracoes()).absolutePath();
    // A plain file standing where the folder should be is removed with QFile instead.
    if (QFileInfo(pasta).isDir())
        QDir(pasta).removeRecursively();
    else
        QFile::remove(pasta);
}

} // namespace zuk::teste
