#include "app/shell/app_shell.h"

#include "app_identity.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
std::unique_ptr<AppShell> g_shell;
}

void AppShell::configure(FormFactor home)
{
    // main() decides `home` once per run; tests may build several engines.
    if (g_shell)
        g_shell->m_home = home;
    else
        g_shell.reset(new AppShell(home));
}

AppShell *AppShell::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT(g_shell);
    QJSEngine::setObjectOwnership(g_shell.get(), QJSEngine::CppOwnership);
    return g_shell.get();
}

QString AppShell::title() const
{
    return u"Suvarkin"_s;
}

QString AppShell::version() const
{
    return QStringLiteral(SUVARKIN_VERSION);
}

QString AppShell::pageTitle() const
{
    const QString reported = QCoreApplication::applicationVersion();
    return reported.isEmpty() ? title() : title() + u' ' + reported;
}

QString AppShell::drawerTitle() const
{
    return title() + u' ' + version();
}
