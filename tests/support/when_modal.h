#pragma once

#include <functional>

class QWidget;

// Runs f once the next modal dialog is up (inside its own loop); f ends the dialog as a button would.
void WhenModal(std::function<void(QWidget*)> f);
