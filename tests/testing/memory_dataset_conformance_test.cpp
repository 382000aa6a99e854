// The memory dataset runs the dataset conformance suite.
#include "testing/memory_dataset_maker.h"

WEX_INSTANTIATE_DATASET_CONFORMANCE(TMemoryDataSet, wextest::New<wextest::TMemoryDataSetMaker>);
