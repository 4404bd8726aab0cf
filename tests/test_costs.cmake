# Read by ctest after the discovered tests: the times of the longest tests (seconds in the
# sanitizer build), so that a parallel run starts them first. A parameterised test is named as
# ctest lists it (ctest -N). A name that no longer exists only loses its place.
set(trimwell_long_tests
  HostileInput.AHundredThousandWeightEntries 20
  HostileInput.AHundredThousandConversions 15
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Form1  # GetParam() = 0" 19
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/LossAvg  # GetParam() = 6" 18
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Time2form  # GetParam() = 3" 16
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/dietshop  # GetParam() = 5" 15
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/WtLoss  # GetParam() = 8" 12
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/time1form  # GetParam() = 2" 11
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/GoalWt  # GetParam() = 7" 11
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Calcalc  # GetParam() = 4" 11
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Convert1  # GetParam() = 10" 10
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Doc1form  # GetParam() = 1" 6
  e2e.print_release_journey 13
  e2e.terminal_conventions_journey 10)
list(LENGTH trimwell_long_tests n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET trimwell_long_tests ${i} name)
  list(GET trimwell_long_tests ${j} cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()
