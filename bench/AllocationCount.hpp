#pragma once
// C++ allocations made so far by the benchmark program, to show that steady frames make none.
long AllocationsSoFar();
