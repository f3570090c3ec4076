/*
 * Holds one setup shared by the whole program, which install() replaces and current() reads.
 */
#include "reports/ListPrintSetup.h"

namespace {

ListPrintSetup &installed()
{
    static ListPrintSetup setup;
    return setup;
}

} // namespace

const ListPrintSetup &ListPrintSetup::current()
{
    return installed();
}

void ListPrintSetup::install(ListPrintSetup setup)
{
    installed() = std::move(setup);
}
