// An application's test program: the memory dataset joins the whole dataset conformance suite.
#include <wexbase/testing/memory_dataset_maker.h>

WEX_INSTANTIATE_DATASET_CONFORMANCE(TMemoryDataSet, wextest::New<wextest::TMemoryDataSetMaker>);
