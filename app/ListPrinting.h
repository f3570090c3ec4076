#pragma once

class TMainForm;

// Lets the list screens find the report folder, the company's texts and the user's name of the
// main window's database.
void installListPrinting(TMainForm &mainForm);
