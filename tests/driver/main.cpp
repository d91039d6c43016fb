// The driver's entry point: reads what it is told of the programs under test, then runs the tests,
// whose tables are made from those settings.
#include <gtest/gtest.h>

#include "settings.h"

int main(int argc, char** argv)
{
    // First: GoogleTest makes the tables' tests as it starts, and they depend on the settings.
    read_settings(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
