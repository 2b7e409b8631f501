/*
 * Turns tab indexes into page numbers; without all pages, tabs 1 and 2 give pages 2 and 3.
 */
#include "views/editors/TOUTabControl.h"

int TOUTabControl::pageOfTab(int tab) const
{
    if (m_allPages || tab == 0)
        return tab;
    if (tab == 1 || tab == 2)
        return tab + 1;
    return 0;
}
