#pragma once

// How many times operator new has run in this program so far (every thread).
long AllocationCount();
