// The lookup dialogs' style: the grid alone, or the grid with the search panel.
#pragma once

enum pgStyle { pgSingle, pgWordSearch };
