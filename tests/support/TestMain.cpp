#include "support/RecordingMessages.h"
#include "ui/widgets/GuardedApplication.h"

#include <gtest/gtest.h>

namespace {

void setDefault(const char *name, const char *value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

int main(int argc, char **argv)
{
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("PIGMORA_DEMO_DIR", PIGMORA_BUILD_DEMO_DIR);
    setDefault("PIGMORA_TEST_TEMPLATE", PIGMORA_BUILD_TEST_TEMPLATE);
    GuardedApplication app(argc, argv); // as the program's: errors in slots reach the operator seam
    ::testing::InitGoogleTest(&argc, argv);
    // A box that no test answers fails its test instead of waiting for a person.
    RecordingMessages unexpected(RecordingMessages::FailUnanswered);
    return RUN_ALL_TESTS();
}
