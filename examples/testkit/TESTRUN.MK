# Build rules of the test program, shared by the makefiles TESTRUN1 ... TESTRUN9.
# Each of them sets QUESTIONS to its question numbers and includes this file.

# The kit's own TPC.EXE when it lies here, otherwise the one found on PATH.
TPC := $(if $(wildcard TPC.EXE),./TPC.EXE,TPC.EXE)
UNITS := $(foreach n,$(QUESTIONS),Q$(n)OVR.PAS)
PROGRAM := STUDENT

.PHONY: all clean $(PROGRAM)
all: $(PROGRAM)

# Phony, because Free Pascal itself recompiles the units whose sources or
# included .IN1 files changed; make only checks that every unit is there.
$(PROGRAM): $(UNITS)
	$(TPC) $(foreach n,$(QUESTIONS),-dWITH_Q$(n)) $(PROGRAM).PAS

# The build products only: the students' .SAV files and STUDENT.LOG stay.
clean:
	rm -f $(PROGRAM) *.o *.ppu
