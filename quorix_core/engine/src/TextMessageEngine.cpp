/*
 * Hands the parent to QObject and defines the interface's destructor.
 */
#include "TextMessageEngine.h"

TextMessageEngine::TextMessageEngine(QObject *parent)
    : QObject(parent)
{ }

TextMessageEngine::~TextMessageEngine() = default;
