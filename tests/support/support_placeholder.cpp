// Fakes of the platform services for tests live beside this file.
