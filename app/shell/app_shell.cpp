#include "shell/app_shell.h"

#include "app_identity.h"

#include <QJSEngine>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace {
AppShell *g_shell = nullptr;
}

void AppShell::configure(FormFactor home)
{
    // main() decides `home` once per run; tests may build several engines.
    if (g_shell)
        g_shell->m_home = home;
    else
        g_shell = new AppShell(home);
}

AppShell *AppShell::instance()
{
    return g_shell;
}

AppShell *AppShell::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT(g_shell);
    QJSEngine::setObjectOwnership(g_shell, QJSEngine::CppOwnership);
    return g_shell;
}

QString AppShell::formFactor() const
{
    return m_home == FormFactor::Desktop ? u"desktop"_s : u"phone"_s;
}

QString AppShell::title() const
{
    return u"Suvarkin"_s;
}

QString AppShell::version() const
{
    return QStringLiteral(SUVARKIN_VERSION);
}
