// Loses an object of ours on purpose. Under the sanitizers the suite expects
// LeakSanitizer to report it: that proves leak detection is on and that no
// suppression hides a leak whose allocation is our code, even when part of
// the lost memory was allocated inside Qt on our behalf.
#include <QObject>
#include <QString>

namespace {

[[gnu::noinline]] void loseAnObject()
{
    auto *lost = new QObject;
    lost->setObjectName(QStringLiteral("lost on purpose"));
}

} // namespace

int main()
{
    loseAnObject();
    return 0;
}
